/*
 * Runs the bestiary screen: awake binds the rows of the zombie table to the cells, and a cell's
 * press comes back through NewSelect, which swaps the selection, sends the specimen its skin and
 * refreshes the texts and the red point. The cell list and the selection are static and point into
 * this screen's own nodes, so awake and onDestroy both clear them. The kill count read for the
 * selected kind decides the visible descriptions as well as the two specimen actions.
 */
#include "game/refuge/UiRefugeCreatures.h"

#include <stdexcept>
#include <string>

#include "engine/app/Random.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "game/core/EventSystemEx.h"
#include "game/data/CreaturesModel.h"
#include "game/data/DataEvents.h"
#include "game/data/DtZombie.h"
#include "game/refuge/RefugeEvents.h"
#include "game/refuge/UiRefugeCreaturesCell.h"
#include "game/ui/UiCommonTips.h"
#include "game/ui/UiManager.h"
#include "game/weapons/WeaponsEvents.h"

namespace {
// The game's texts carry their number as "{0}".
std::string Format(const char* text, int value) {
  // Only the first "{0}" is replaced; a text without one comes back unchanged.
  std::string s(text);
  const auto at = s.find("{0}");
  if (at != std::string::npos) s.replace(at, 3, std::to_string(value));
  return s;
}

void Show(engine::Node* n, bool on) {
  if (n) n->setActive(on);
}

void SetText(engine::Text* t, const std::string& s) {
  if (t) t->setText(s);
}
}  // namespace

void UiRefugeCreatures::ShowUi() { UiManager::AddFunctionFull("pkUiRefugeCreatures"); }

void UiRefugeCreatures::ResetForTests() {
  _zombies.clear();
  _curSelectCell = nullptr;
  _killed = 0;
  DevUnlock = false;
}

void UiRefugeCreatures::PrefabAwake() {
  PrefabUi::PrefabAwake();
  _zombies.clear();
  _curSelectCell = nullptr;
  if (_group)
    for (auto& c : _group->children())
      if (auto* cell = c->getComponent<UiRefugeCreaturesCell>()) _zombies.push_back(cell);
  // Every zombie kind gets the next cell, in the table's order; spare cells stay hidden.
  size_t i = 0;
  // i counts the cells handed out, so skipped table rows leave no gap in the list.
  for (const auto& [id, row] : DtZombie::Data()) {
    if (!DtZombie::IsZombieId(id)) continue;
    if (i >= _zombies.size())
      throw std::out_of_range("UiRefugeCreatures: more zombie kinds than cells (" + std::to_string(_zombies.size()) + ")");
    _zombies[i++]->Init(row, [this](UiRefugeCreaturesCell& cell) { NewSelect(cell); });
  }
  // The spare cells are hidden while the list still holds them; the resize then drops them, so the
  // loops elsewhere meet only cells that have a row.
  for (size_t k = i; k < _zombies.size(); ++k) _zombies[k]->node().setActive(false);
  _zombies.resize(i);
  if (btExit) btExit->addListener([this] { BtExit(); });
  if (btShowDes) btShowDes->addListener([this] { BtShowDes(); });
  if (btCloseDes) btCloseDes->addListener([this] { ShowContent(true); });
  if (btThreaten) btThreaten->addListener([this] { BtThreaten(); });
  if (btFondle) btFondle->addListener([this] { BtFondle(); });
}

void UiRefugeCreatures::onDestroy() {
  _desShake.kill();
  // The fades hold raw pointers to the groups and the slides move this screen's panels, so none
  // may outlive it.
  for (auto& t : _moves) t.kill();
  _zombies.clear();
  _curSelectCell = nullptr;
  PrefabUi::onDestroy();
}

void UiRefugeCreatures::PrefabEvent() {
  AddEventEx<EGameEvent::RefugeCreaturesAniState, &UiRefugeCreatures::EsRefugeCreaturesAniState>(this);
}

void UiRefugeCreatures::PrefabShow() {
  PrefabUi::PrefabShow();
  _leaving = false;
  // Both panels start below at HideY, so the list rises from -590 to 0 while the description is
  // already at its hidden place.
  for (engine::Node* n : {tfIcon, tfDes})
    if (n) {
      engine::Vec3 p = n->localPosition();
      p.y = HideY;
      n->setLocalPosition(p);
    }
  UiRefugeCreaturesCell* preselect = nullptr;
  if (_curSelectCell) {
    // The selection is kept, but the specimen may be a new one (it goes with every battle):
    // dress it again.
    EventSystemEx::Send<EGameEvent::ChangeDnaZombieSkin>(EventInt(_curSelectCell->ZombieID()));
  } else {
    // An id of -1, as with the developer switch on and no cells, matches no bound kind unless the
    // table holds such an id, and then nothing is preselected.
    const int32_t id = DevUnlock ? (_zombies.empty() ? -1 : _zombies.front()->ZombieID()) : CreaturesModel::GetCreaturesFast();
    for (auto* c : _zombies)
      if (c->ZombieID() == id) preselect = c;
  }
  // This must come before the preselection: on the first show the cells' discovery state is still
  // Non, and BtClick would answer even a discovered kind with the tip.
  for (auto* c : _zombies) c->UpdateInfo();
  if (preselect) {
    preselect->BtClick();
    // A kind with kills but not yet discovered cannot be picked by a press; selected here it
    // shows its kill count and how many more open its notes.
    if (preselect->Discovered() != UiRefugeCreaturesCell::EDiscovered::Yes) NewSelect(*preselect);
  }
  ShowContent(true);
  // With a discovered kind preselected, nothing is selected yet: its cell calls NewSelect 0.1 s
  // after the press. Until then this call returns early, and NewSelect does the refresh later.
  UpdateInfo();
  UpdateDesRedPoint();
  EventSystemEx::Send<EGameEvent::SyncPlayerRotationState>(EventBool(true));
}

bool UiRefugeCreatures::OnBackKey() {
  BtExit();
  return true;
}

// Can be called in the middle of a slide: the old tweens are killed and the new ones run from
// wherever the panels are. Each of the two panels takes at most one move and one fade, which is
// exactly the four slots of _moves.
void UiRefugeCreatures::ShowContent(bool isTfIcon) {
  for (auto& t : _moves) t.kill();
  int k = 0;
  auto slide = [&](engine::Node* n, engine::FadeGroup* g, bool in) {
    if (n) _moves[k++] = engine::Tweens::moveLocalY(*n, in ? 0.f : HideY, MoveSpeedY).setEase(engine::Ease::OutExpo).setUnscaled();
    if (g) {
      // Input switches at once, not when the fade ends, so the outgoing panel takes no presses
      // while it is still visible.
      g->setReceivesInput(in);
      _moves[k++] = engine::Tweens::floatTo(
                        g, &node(), [g] { return g->alpha(); }, [g](float a) { g->setAlpha(a); }, in ? 1.f : 0.f, MoveSpeedY)
                        .setEase(engine::Ease::OutExpo)
                        .setUnscaled();
    }
  };
  slide(tfIcon, tfIconGroup, isTfIcon);
  slide(tfDes, tfDesGroup, !isTfIcon);
}

void UiRefugeCreatures::NewSelect(UiRefugeCreaturesCell& cell) {
  // Pressing the selected kind again stops here, so the specimen is not dressed a second time and
  // the texts stay.
  if (&cell == _curSelectCell) return;
  if (_curSelectCell) _curSelectCell->SetSelected(false);
  _curSelectCell = &cell;
  cell.SetSelected(true);
  EventSystemEx::Send<EGameEvent::ChangeDnaZombieSkin>(EventInt(cell.ZombieID()));
  UpdateInfo();
  UpdateDesRedPoint();
}

// Fills the texts from the selected cell's row; with no selection it leaves everything as it was.
void UiRefugeCreatures::UpdateInfo() {
  if (!_curSelectCell || !_curSelectCell->ZombiesData()) return;
  const DtZombieData& row = *_curSelectCell->ZombiesData();
  const int32_t des1 = CreaturesModel::Des1(), des2 = CreaturesModel::Des2();
  // Kept in the static field because BtThreaten and BtFondle compare this same count later,
  // without asking the model again.
  _killed = CreaturesModel::GetKilled(row.id);
  // An undiscovered kind keeps its name to itself, as in its cell.
  SetText(creatureNameText, DevUnlock || CreaturesModel::IsDiscovered(row.id) ? row.name : "???");
  SetText(textKilled, Format("{0} killed", _killed));
  // The higher threshold is tested first. With thresholds of 10 and 30, 4 kills hide both texts
  // and ask for 6 more, 12 kills show the first and ask for 18 more, and 30 kills show both. The
  // developer switch takes this branch at any count.
  if (DevUnlock || _killed >= des2) {
    Show(_lock1, false);
    Show(_lock2, false);
    Show(_desCanvasGroup2, true);
    SetText(_des1, row.des1);
    SetText(_des2, row.des2);
  } else if (_killed < des1) {
    Show(_lock1, true);
    SetText(_lock1Text, Format(LockText, des1 - _killed));
    Show(_lock2, false);
    SetText(_des1, "");
    SetText(_des2, "");
    Show(_desCanvasGroup2, false);
  } else {
    Show(_lock1, false);
    Show(_lock2, true);
    SetText(_lock2Text, Format(LockText, des2 - _killed));
    Show(_desCanvasGroup2, true);
    SetText(_des1, row.des1);
    SetText(_des2, "");
  }
}

bool UiRefugeCreatures::DesRedPointShown() const { return objDesRedPoint && objDesRedPoint->activeSelf(); }

// Follows the selected cell's flag. The old wiggle is killed and the node set upright first, so
// repeated calls neither stack wiggles nor leave the point tilted.
void UiRefugeCreatures::UpdateDesRedPoint() {
  _desShake.kill();
  const bool on = _curSelectCell && _curSelectCell->ShowRedPoint();
  Show(objDesRedPoint, on);
  if (!objDesRedPoint) return;
  objDesRedPoint->setLocalEulerAngles(engine::Vec3(0.f));
  if (on)
    _desShake =
        engine::Tweens::shakeRotation(*objDesRedPoint, engine::Random::range(1.8f, 2.8f), engine::Vec3(0.f, 0.f, 40.f), 80, 20.f, true)
            .setLoops(-1)
            .setUnscaled();
}

void UiRefugeCreatures::HideDesRedPoint() {
  _desShake.kill();
  Show(objDesRedPoint, false);
  // A kind already read ends here, so the event goes out only when a red point was really showing.
  // The cell's flag is cleared before the event is sent.
  if (!_curSelectCell || !_curSelectCell->ShowRedPoint()) return;
  _curSelectCell->HideRedPoint();
  EventSystemEx::Send<EGameEvent::SetCreatureRedState>(EventInt(_curSelectCell->ZombieID()));
}

// Opening the description is what counts as reading it, so the red point goes at the same time.
void UiRefugeCreatures::BtShowDes() {
  ShowContent(false);
  HideDesRedPoint();
}

void UiRefugeCreatures::BtExit() {
  // A second press or Esc after the first must not remove the screen and send the room change
  // again; PrefabShow clears the flag for the next visit.
  if (_leaving) return;
  _leaving = true;
  UiManager::Remove(this);
  EventSystemEx::Send<EGameEvent::ChangeRefugeRoom>(EdRefugeBuild(ERefugeBuild::Lobby));
}

void UiRefugeCreatures::BtThreaten() {
  // Uses the first description's threshold: at 10, a kind with 4 kills gives a tip asking for 6
  // more.
  if (_killed >= CreaturesModel::Des1() || DevUnlock)
    EventSystemEx::Send<EGameEvent::RefugeDnaThreaten>();
  else
    UiCommonTips::OpenUi(Format(FunctionTip, CreaturesModel::Des1() - _killed), "");
}

void UiRefugeCreatures::BtFondle() {
  // Works as BtThreaten does, but against the second description's threshold.
  if (_killed >= CreaturesModel::Des2() || DevUnlock)
    EventSystemEx::Send<EGameEvent::RefugeDnaFondle>();
  else
    UiCommonTips::OpenUi(Format(FunctionTip, CreaturesModel::Des2() - _killed), "");
}

void UiRefugeCreatures::EsRefugeCreaturesAniState(const EventBool& e) {
  // Both buttons follow the one flag, so a single event locks or frees them together.
  if (btThreaten) btThreaten->setInteractable(e.Value);
  if (btFondle) btFondle->setInteractable(e.Value);
}
