/*
 * Describes the navigation radios for slot 24 and turns down each query for an ILS intercept.
 */
#include "trainer/standins/NavRadioSystem.h"

namespace {
SimModelClass s_class{.ident = "%Z% CNavRadioSystem Zelk_P_0002_90 NavRadioSystem.cpp $Revision: 0.1 $",
                      .slot = 24,
                      .tableName = "NAV RADIOS",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "navigation radios"};
}

CNavRadioSystem::CNavRadioSystem(SimBlock* sim) : StandInModel(sim, s_class) {}

CNavRadioSystem::~CNavRadioSystem() = default;

bool CNavRadioSystem::GetIlsIntercept(double record[4]) const
{
    (void)record;
    // Callers must test this result before using the record, which still holds whatever they put
    // there.
    return false;
}
