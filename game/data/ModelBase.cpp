#include "game/data/ModelBase.h"

std::string ModelBase::InfoBuilder;
