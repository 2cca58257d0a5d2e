#pragma once
// Registers the stage component types templates name:
//   ExplosionBarrel, StageItemAlarmBase, ExitDoor, ExplosiveBarrelPiece, ExplosionDebris,
//   GameTalkMsg, StageItemObjBase   (no parameters)
//   WarningSound   strSound "key", radius 10
void RegisterStageComponentTypes();
