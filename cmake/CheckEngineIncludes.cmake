# The layering of the code, checked when the build is configured: an include across a line the
# layers forbid fails the configure step, naming each file and include.

# highground_forbid_includes(DIR dir [RECURSE] PATTERN regex [EXCEPT regex] MESSAGE text)
# Every #include of a .h or .cpp file in DIR (and its subfolders with RECURSE) whose header
# path starts with PATTERN is a fault, unless "FILE: INCLUDE-LINE" matches EXCEPT (an allowed
# header, or a file allowed to include it).
function(highground_forbid_includes)
  cmake_parse_arguments(PARSE_ARGV 0 arg "RECURSE" "DIR;PATTERN;EXCEPT;MESSAGE" "")
  set(glob GLOB)
  if(arg_RECURSE)
    set(glob GLOB_RECURSE)
  endif()
  set(depends "")
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set(depends CONFIGURE_DEPENDS)  # a new file is checked at the next build
  endif()
  file(${glob} files ${depends} "${arg_DIR}/*.h" "${arg_DIR}/*.cpp")
  set(bad "")
  foreach(f IN LISTS files)
    file(STRINGS "${f}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${arg_PATTERN})")
    foreach(h IN LISTS hits)
      if(DEFINED arg_EXCEPT AND "${f}: ${h}" MATCHES "${arg_EXCEPT}")
        continue()
      endif()
      list(APPEND bad "${f}: ${h}")
    endforeach()
  endforeach()
  if(bad)
    list(JOIN bad "\n  " bad)
    message(FATAL_ERROR "${arg_MESSAGE}:\n  ${bad}")
  endif()
endfunction()

# The three lines of the code base under `root`:
# - the engine knows nothing of the game;
# - game/core is the game's framework (bus, tasks, utilities, base classes): it includes no
#   other game folder, so every folder can build on it;
# - game/app is the top of the game (its entry and the registration of every folder): no other
#   game folder includes it, so each folder builds and links without the whole game.
function(highground_check_includes root)
  highground_forbid_includes(DIR "${root}/engine" RECURSE PATTERN "game/|\\.\\./game/|\\.\\./\\.\\./game/"
                             MESSAGE "engine/ must not include game headers")
  highground_forbid_includes(DIR "${root}/game/core" PATTERN "game/" EXCEPT "[<\"]game/core/"
                             MESSAGE "game/core must not include other game folders")
  highground_forbid_includes(DIR "${root}/game" RECURSE PATTERN "game/app/" EXCEPT "^${root}/game/app/"
                             MESSAGE "only game/app may include game/app")
endfunction()
