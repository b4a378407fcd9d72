/*
 * Sets up a button as a lamp and switches it between its On and Off images.
 */
#include "cockpit/LightClass.h"

namespace {
const char* kSourceIdent = "$Id: LightClass.cpp kestro 1.0 $";
const char* kHeaderIdent = "$Id: LightClass.h kestro 1.0 $";
} // namespace

LightClass::LightClass() : CButtonClass(kSourceIdent, kHeaderIdent) {}

LightClass::~LightClass() = default;

bool LightClass::Initialise(const ButtonSetupRecord& r)
{
    ControlSetupRecord setup;
    BuildSetup(r, CONTROL_LIGHT, true, true, setup);
    m_momentary = true;
    m_buttonOnOffStyle = true;
    const bool ok = CBaseCockpitControl::Initialise(setup);
    m_id = r.id;
    return ok;
}

// A lamp test lights it whatever lamp says. Lit is m_lamp 0 with position 0, dark is m_lamp 3 with
// position 1.
void LightClass::SetLight(bool lamp, bool lampTest)
{
    m_lamp = (lamp || lampTest) ? 0 : 3;
    m_position = m_lamp == 0 ? 0 : 1;
}
