/*
 * Passes the stored JSON to the shared settings on each call.
 */
#include "engine/render/RenderEnvironment.h"

#include "engine/render/RenderSettings.h"

namespace engine {

void RenderEnvironment::apply() { RenderSettings::get().apply(_settings, _source); }

}  // namespace engine
