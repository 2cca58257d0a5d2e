#pragma once
// Registers the character component types templates name:
//   ZombieNormal, RefugeeNpc, RefugeeZero, CharacterMsg, ZombieSpawn   (no parameters)
//   CharacterFigure     set "zombies" | "refugees"
//   TargetMeshCollider  colliderType "Head" | "Body" | ... | "Lock"
//   CharacterAnimator   graph "Animators/<name>.json" (an engine Animator running that graph)
void RegisterCharactersComponentTypes();
