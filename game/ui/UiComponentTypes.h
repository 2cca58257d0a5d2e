// The ui folder's template component types of the battle's result screens:
//   UiGameWin      aniRoot, tfNext, objBossMission (paths); starIcon, starFx, uiGameWinItems
//                  (lists of paths); tMission, tMissionBk (Text), btRefuges, btRv, btNoThanks,
//                  btNext (Button), cgNoThanks (FadeGroup)
//   UiGameWinItem  itemType "StarLevel"|"Mission"|"HeadShot"|"Total", coin (Text path)
//   UiGameFailed   txtInfo (Text), btRestart, btRefuges (Button)
//   UiGuide        topText, nameText, describeText (Text), icon (Image), button (Button)
//   UiCoinCell     target [x, y] (where the coins fly, from the screen's centre)
#pragma once

void RegisterUiComponentTypes();
