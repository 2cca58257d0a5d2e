/*
 * Init fills the three shared pointers through one helper, then reads four tables, returning at
 * the first error. An empty ContentStatus means success, so a step that tests true has failed.
 * Whatever loaded before a failure stays in place.
 */
#include "game/data/LdCenter.h"

#include "game/data/AssetSoMgr.h"
#include "game/data/DtLanguage.h"
#include "game/data/DtSceneItem.h"
#include "game/data/DtStageItem.h"
#include "game/data/DtZombie.h"

std::shared_ptr<LdConfig> LdCenter::LdConfig;
std::shared_ptr<LdShop> LdCenter::LdShop;
std::shared_ptr<LdIap> LdCenter::_iap;

namespace {
template <typename T> ContentStatus LoadRequired(std::shared_ptr<T>& out) {
  out = AssetSoMgr::GetLd<T>(AssetSoMgr::FileType::DataTable);
  if (out) return std::nullopt;
  const std::string path = AssetSoMgr::CombineFileName(T::TypeName, AssetSoMgr::FileType::DataTable);
  const auto& failure = AssetSoMgr::LastFailure();
  // The last failure may belong to another load, so it counts only when its path matches;
  // otherwise the asset is reported as the wrong type.
  if (failure && failure->Path == path) return ContentError{path, failure->Problem};
  return ContentError{path, std::string("the asset is not a ") + T::TypeName};
}
}  // namespace

ContentStatus LdCenter::Init() {
  if (auto e = LoadRequired(_iap)) return e;
  if (auto e = LoadRequired(LdShop)) return e;
  if (auto e = LoadRequired(LdConfig)) return e;
  if (auto e = DtZombie::Read()) return e;
  if (auto e = DtStageItem::Read()) return e;
  if (auto e = DtSceneItem::Read()) return e;
  if (auto e = DtLanguage::Read()) return e;
  return std::nullopt;
}

const OrderedMap<int32_t, IapPath>& LdCenter::Iap() {
  // Callers get this empty map while no price list is loaded; it is static so that the returned
  // reference stays valid.
  static const OrderedMap<int32_t, IapPath> none;
  return _iap ? _iap->IapPaths : none;
}

void LdCenter::ResetForTests() {
  LdConfig.reset();
  LdShop.reset();
  _iap.reset();
}
