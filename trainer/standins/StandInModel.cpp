#include "trainer/standins/StandInModel.h"

StandInModel::~StandInModel() = default;
