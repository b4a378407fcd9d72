// A block fixture for the autoflight tests: an A320 with powered buses, live air-data and inertial units on the
// signal bus, and named setters for the FCU, the gear and the engines.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "autoflight/Afcs.h"
#include "autoflight/AfcsFgpInterface.h"
#include "foundation/ArincBus.h"
#include "foundation/InopSystem.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightControlFields.h"

// Builds the simulated aircraft around one SimBlock: the constructor leaves it powered, on the
// ground and with a value from each sensor the setters cover except the engines, and a test then
// changes only what it is about. The setters write through the buses, whose tables lie in the same
// block the tested code reads. It does not derive from the test class, so a test can also create a
// fresh rig for each case of a table.
struct AutoflightRig {
    static constexpr double kDt = 1.0 / 60.0;
    static constexpr int kA320 = 13;

    AutoflightRig()
    {
        // This state is reached through a static call and does not belong to the rig, so it is
        // reset first, before a test can meet what an earlier one left.
        InopSystem::ResetForTests();
        for (uint32_t i = 0; i < ElectricalBuses12.count; ++i)
            sim->Record(ElectricalBuses12[i]).powered = 1;
        // Flight controls available.
        sim->Set(SurfaceStatus[0], uint8_t{1});
        sim->Set(SurfaceStatus[2], uint8_t{1});
        bus1 = std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(sim.get(), 1));
        bus3 = std::make_unique<ZelkP0001_02_ArincBus>(3, ZelkP0001_02_ArincBus::TableOf(sim.get(), 3));
        // Units 1 to 3 supply air data, 4 to 6 inertial data, 54 and 55 the engines' N1 and 58 the
        // radio altitude.
        for (int lri : {1, 2, 3, 4, 5, 6, 54, 55, 58}) {
            bus1->SetLriStatus(1, lri);
            bus3->SetLriStatus(1, lri);
        }
        for (int unit = 1; unit <= 3; ++unit) {
            SetAirData(unit, 44, 70.0);
            SetAirData(unit, 40, 100.0);
            SetAirData(unit, 41, 100.0);
            SetAirData(unit, 43, 0.2);
            SetAirData(unit, 48, 70.0);
        }
        for (int signal : {21, 27, 22, 24, 26, 19, 15, 16, 20, 29})
            SetInertial(signal, 0.0);
        SetRadioAltitude(0.0);
        SetOnGround(true);
    }

    // Units count from 1 and bus slots from 0, so unit 3 writes slot 2. The status argument lets a
    // test mark a single unit's value differently.
    void SetAirData(int unit, int signal, double value, uint8_t status = 1)
    {
        bus1->SetSource(signal, unit - 1, unit);
        bus1->SetSignal(signal, &value, ARINC_DOUBLE, unit, unit - 1, status);
    }
    void SetInertial(int signal, double value)
    {
        // All three units get the same value, in slots 0 to 2: unit 5 writes slot 1.
        for (int unit = 4; unit <= 6; ++unit) {
            bus1->SetSource(signal, unit - 4, unit);
            bus1->SetSignal(signal, &value, ARINC_DOUBLE, unit, unit - 4, 1);
        }
    }
    void SetRadioAltitude(double value)
    {
        bus1->SetSource(116, 0, 58);
        bus1->SetSignal(116, &value, ARINC_DOUBLE, 58, 0, 1);
        // The height exists both as a bus signal and as a block field; setting them together keeps
        // readers of either one in agreement.
        sim->Set(RadioAltitude, value);
    }
    void SetEngineN1(double n1, double n2)
    {
        // N1 travels on bus 3, with engine 1 in slot 0 and engine 2 in slot 1.
        bus3->SetSource(60, 0, 54);
        bus3->SetSignal(60, &n1, ARINC_DOUBLE, 54, 0, 1);
        bus3->SetSource(60, 1, 55);
        bus3->SetSignal(60, &n2, ARINC_DOUBLE, 55, 1, 1);
    }
    void SetOnGround(bool on)
    {
        const uint8_t v = on ? 1 : 0;
        sim->Set(OnGroundNose, v);
        sim->Set(OnGroundLeft, v);
        sim->Set(OnGroundRight, v);
    }
    // The accessors return references into the live block, so a button or knob event stays set
    // until the test clears it. Output records are what the panel sends, input records what it is
    // told to show.
    FcuPanelOutputRecord& Selection() { return sim->Record(FcuPanelOutputA320); }
    FcuPanelInputRecord& Display() { return sim->Record(FcuPanelInputA320); }
    EfisPanelOutputRecord& EfisButtons(uint32_t side) { return sim->Record(EfisPanelOutputA320[side]); }
    const EfisPanelInputRecord& EfisLights(uint32_t side) { return sim->Record(EfisPanelInputA320[side]); }
    std::string Cell(SimRecordArray<FmaCell, 5> side, uint32_t cell) { return sim->Record(side[cell]).text; }
    uint16_t Attribute(uint32_t cell) { return sim->Record(FmaColumns45Captain[cell]).attribute; }

    // Declared before the buses, which use tables inside it, so that it is destroyed after them.
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<ZelkP0001_02_ArincBus> bus1;
    std::unique_ptr<ZelkP0001_02_ArincBus> bus3;
};

// The FCU interface and the container on the rig, typed and stepped as the trainer does, with a message line.
struct AfcsRig : AutoflightRig {
    AfcsRig()
    {
        fcu.SetAircraftType(kA320);
        afcs.SetAircraftType(kA320);
        afcs.SetMessageText(message, &newMessage);
    }
    void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i) {
            // The FCU interface goes first, so that the container works with this step's panel
            // state and not the previous one's.
            fcu.Step(kDt);
            afcs.Step(kDt);
        }
    }
    // Presses and releases a channel's AP push-button, one step each.
    void PressAp(int channel)
    {
        // Channel 0 means AP 1; any other number presses AP 2. The step after the release lets a
        // later call count as a new press.
        uint8_t& button = channel == 0 ? Selection().ap1Pressed : Selection().ap2Pressed;
        button = 1;
        Step();
        button = 0;
        Step();
    }

    // The base rig is complete before these members are built, so both start on a block that
    // already has power and bus tables.
    ZelkP0001_02_AfcsFgpInterface fcu{sim.get()};
    CAfcs afcs{sim.get()};
    char message[500] = {};
    bool newMessage = false;
};

class AutoflightFixture : public ::testing::Test, public AutoflightRig {};
class AfcsFixture : public ::testing::Test, public AfcsRig {};
