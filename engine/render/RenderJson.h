// RenderJson: small readers the render components use for their JSON parameters (template
// entries and mesh descriptions). Every reader takes the default written next to the field
// and a "where" text (file and key) for the load-time error it throws on bad content.
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/Math.h"

namespace engine {
class TemplateParams;
}

namespace engine::renderjson {

// Throws std::runtime_error("<where>: <problem>").
[[noreturn]] void fail(const std::string& where, const std::string& problem);

float number(const nlohmann::json& obj, const char* key, float def, const std::string& where);
int integer(const nlohmann::json& obj, const char* key, int def, const std::string& where);
bool boolean(const nlohmann::json& obj, const char* key, bool def, const std::string& where);
std::string text(const nlohmann::json& obj, const char* key, const std::string& def, const std::string& where);
// [x, y] / [x, y, z] / [x, y, z, w]; a single number fills every component.
Vec2 vec2(const nlohmann::json& obj, const char* key, const Vec2& def, const std::string& where);
Vec3 vec3(const nlohmann::json& obj, const char* key, const Vec3& def, const std::string& where);
Vec4 vec4(const nlohmann::json& obj, const char* key, const Vec4& def, const std::string& where);
// A colour value (see Palette::resolve); absent keys give the default.
Vec4 color(const nlohmann::json& obj, const char* key, const Vec4& def, const std::string& where);
// A layer mask: a number, or a list of layer numbers.
uint32_t mask(const nlohmann::json& obj, const char* key, uint32_t def, const std::string& where);
// A range [min, max] or one number for both.
Vec2 range(const nlohmann::json& obj, const char* key, const Vec2& def, const std::string& where);

// The same three for a template component's parameters (the key counts as read).
Vec4 color(TemplateParams& p, const char* key, const Vec4& def);
uint32_t mask(TemplateParams& p, const char* key, uint32_t def);
Vec2 range(TemplateParams& p, const char* key, const Vec2& def);

}  // namespace engine::renderjson
