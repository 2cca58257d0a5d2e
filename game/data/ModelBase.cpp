/*
 * Logs only when the outcome of saving changes: fail, fail, success gives one error, silence, then
 * one info line.
 */
#include "game/data/ModelBase.h"

#include "engine/app/Log.h"

std::string ModelBase::InfoBuilder;

void ModelBase::NoteSaveResult(bool saved, const std::string& problem) {
  if (!saved && !_saveFailing)
    engine::Log::error("Data", "cannot save ", SerializedPrefs::FullPath(_fileName), " (", problem,
                       "); the progress is kept and the save is tried again at the next save point and at quit");
  else if (saved && _saveFailing)
    engine::Log::info("Data", "saved ", SerializedPrefs::FullPath(_fileName), " after the earlier failure");
  // Updated last, because both tests above compare the new result with the previous one.
  _saveFailing = !saved;
}
