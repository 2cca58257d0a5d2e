// EHitBodyPartType: the body part a hit zone covers. The head doubles damage and a kill by it
// is a head death; Head, Body and Lock are also the nodes cameras look at and lock onto.
#pragma once
#include <cstdint>

enum class EHitBodyPartType : int32_t {
  Head = 0,
  Body = 1,
  UpperLeg = 2,
  LowerLeg = 3,
  Neck = 4,
  Shoulder = 5,
  Elbow = 6,
  Hand = 7,
  Foot = 8,
  Miss = 9,
  Kill = 10,
  Lock = 11,
};

// "Head", "Body", ...; nullptr outside the range.
const char* HitBodyPartName(EHitBodyPartType type);
// The value named so; false when no value has that name.
bool HitBodyPartFromName(const char* name, EHitBodyPartType& out);
