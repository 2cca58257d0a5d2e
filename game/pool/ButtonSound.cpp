#include "game/pool/ButtonSound.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/pool/PoolAudioMsg.h"

void ButtonSound::onCreate() {
  engine::Button* button = node().getComponent<engine::Button>();
  if (!button) return;
  // The key is read at each click: code may change the type after the template is built.
  button->addListener([this] { PoolAudioMsg::PlayButton(Key(_buttonType)); });
}
