// The ui folder's template component types of the battle's result screens:
//   UiGameWin      aniRoot, tfNext, objBossMission (paths); starIcon, starFx, uiGameWinItems
//                  (lists of paths); tMission, tMissionBk (Text), btRefuges, btRv, btNoThanks,
//                  btNext (Button), cgNoThanks (FadeGroup)
//   UiGameWinItem  itemType "StarLevel"|"Mission"|"HeadShot"|"Total", coin (Text path)
//   UiGameFailed   txtInfo (Text), btRestart, btRefuges (Button)
//   UiGuide        topText, nameText, describeText (Text), icon (Image), button (Button)
//   UiCharacterHeadPanel  tag (Image), rootCanvasGroup, describe (FadeGroup), txtName, txtTalk, txtUid,
//                  textDistance (Text), tfDistance (path), describeAni (list of paths)
//   UiDamage       imgIcon (Image), tDamage (Text)
//   UiShootHeadDeathAni  text (Text);  UiShootHeadMsg (none)
//   UiCoinCell     target [x, y] (where the coins fly, from the screen's centre)
#pragma once

void RegisterUiComponentTypes();
