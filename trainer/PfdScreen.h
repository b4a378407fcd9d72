// A pilot's PFD and ND, the data screen, the system display and the E/WD as
// the display manager drives them.
#pragma once

#include "display_computers/nd/NdDataRecord.h"
#include "displays/DataScreenDisplay.h"
#include "displays/ecam/ewd/EwdDisplay.h"
#include "displays/ecam/sd_screen/SystemDisplay.h"
#include "displays/nd/NavDisplay.h"
#include "displays/pfd/PfdDisplay.h"
#include "simdata/DisplayFields.h"
#include "trainer/DisplayManager.h"

namespace kestro {

class PfdScreen : public ManagedScreen {
public:
    void InitialiseSide(const SideScreenInitRecord& r) override
    {
        DisplayHeadInitRecord head;
        head.scale = r.scale;
        head.left = r.left;
        head.top = r.top;
        head.right = r.right;
        head.bottom = r.bottom;
        head.canvas = r.canvas;
        head.data = r.sim;
        m_pfd.Initialise(head);
    }
    void SetScreenIndex(int index) override { m_pfd.SetScreenIndex(index); }
    void Prepare() override { m_pfd.SelectA320VerticalSpeed(); }
    void SetAltitudeTapeBitmaps(int drum, int strip) override { m_pfd.SetAltitudeTapeBitmaps(drum, strip); }
    void Update(uint8_t* pfdRecord, uint8_t* fmaRecord) override
    {
        if (pfdRecord != nullptr)
            m_pfd.Update(*reinterpret_cast<const PfdOutputRecord*>(pfdRecord), fmaRecord);
    }
    void SetFrameDraw(bool frame) override { m_pfd.SetFrameDraw(frame); }
    void SkipFrame() override { m_pfd.SkipFrame(); }
    bool GetInputPrint(const uint8_t* pfdRecord, const uint8_t* fmaRecord, uint64_t* print) override
    {
        return pfdRecord != nullptr &&
               m_pfd.GetInputPrint(*reinterpret_cast<const PfdOutputRecord*>(pfdRecord), fmaRecord, print);
    }

    CPfdDisplay& Display() { return m_pfd; }

private:
    CPfdDisplay m_pfd;
};

// A pilot's ND: it draws through its own surface and copies it to the picture.
class NdScreen : public ManagedScreen {
public:
    void SetRouteState(NdRouteState* route) override { m_nd.SetRouteState(route); }
    void InitialiseSide(const SideScreenInitRecord& r) override
    {
        NdInitRecord nd;
        nd.side = r.side;
        nd.scale = r.scale;
        nd.left = r.left;
        nd.top = r.top;
        nd.right = r.right;
        nd.bottom = r.bottom;
        nd.canvas = r.canvas;
        nd.data = r.sim;
        nd.terrainSource = r.terrainSource;
        m_nd.Initialise(nd);
    }
    void SetScreenIndex(int index) override { m_nd.SetScreenIndex(index); }
    void SetAircraftFit(int fit) override { m_nd.SetAircraftFit(fit); }
    void SelectPictureResource(int id) override { m_nd.SelectPictureResource(id); }
    void SetTerrainPictures(const TerrainPictureSet* set) override { m_nd.SetTerrainPictures(set); }
    void UpdatePage(uint8_t* ndRecord) override
    {
        if (ndRecord != nullptr)
            m_nd.UpdateMapPosition(*reinterpret_cast<const NdDataRecord*>(ndRecord));
    }
    void Draw(uint8_t* ndRecord, CDC* dc) override
    {
        if (ndRecord != nullptr)
            m_nd.Draw(*reinterpret_cast<const NdDataRecord*>(ndRecord), dc);
    }
    void SetFrameDraw(bool frame) override { m_nd.SetFrameDraw(frame); }
    bool GetInputPrint(const uint8_t* ndRecord, const uint8_t*, uint64_t* print) override
    {
        return ndRecord != nullptr && m_nd.GetInputPrint(*reinterpret_cast<const NdDataRecord*>(ndRecord), print);
    }

    CNavDisplay& Display() { return m_nd; }

private:
    CNavDisplay m_nd;
};

// The display manager initialises the data screen with the fit 9.
class DataScreen : public ManagedScreen {
public:
    static constexpr int kFit = 9;
    void Initialise(const DisplayHeadInitRecord& r) override { m_screen.Initialise(r, kFit); }
    void SetScreenIndex(int index) override { m_screen.SetScreenIndex(index); }
    CDataScreenDisplay& Display() { return m_screen; }

private:
    CDataScreenDisplay m_screen;
};

// The system display: built and initialised with the others, never drawn in
// the trainer's window (tools/sd_render draws it).
class SdScreen : public ManagedScreen {
public:
    void Initialise(const DisplayHeadInitRecord& r) override { m_screen.Initialise(r); }
    void SetAircraftFit(int fit) override { m_screen.SetAircraftFit(fit); }
    CSystemDisplay& Display() { return m_screen; }

private:
    CSystemDisplay m_screen;
};

// The E/WD: built and initialised with the others, never drawn in the
// trainer's window (tools/ewd_render draws it). The trainer flies an A320.
class EwdScreen : public ManagedScreen {
public:
    static constexpr int kAircraftType = 10;
    EwdScreen() { m_screen.SetAircraftType(kAircraftType); }
    void Initialise(const DisplayHeadInitRecord& r) override { m_screen.Initialise(r); }
    CEwdDisplay& Display() { return m_screen; }

private:
    CEwdDisplay m_screen;
};

} // namespace kestro
