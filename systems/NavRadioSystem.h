// The navigation receivers of the aircraft: per side a VOR, an ADF and an ILS
// receiver, tuned from the FM tuning record or a radio management panel's
// back-up, publishing needles, VOR and ILS data, markers and INOP entries.
#pragma once

#include <memory>

#include "foundation/DataScreenPage.h"
#include "foundation/ElectricalInterface.h"
#include "foundation/InitMessage.h"
#include "foundation/InopSystem.h"
#include "foundation/Remember.h"
#include "foundation/SimModel.h"
#include "navdb/AirportManager.h"
#include "navdb/OffsetIls.h"
#include "systems/NavRadio.h"

struct NavRadioOutputRecord;
struct EfisPanelOutputRecord;

class CNavRadioSystem : public SimModel {
public:
    // Receiver 3 x side + kVor, + kAdf, + kIls.
    enum ReceiverKind { kVor = 0, kAdf = 1, kIls = 2 };
    static constexpr int kReceivers = 6;
    // Which panel the back-up ILS comes from.
    enum IlsPanel { kIlsPanelDefault = -1, kIlsPanelLeft = 0, kIlsPanelRight = 1 };

    explicit CNavRadioSystem(SimBlock* sim);
    ~CNavRadioSystem() override;

    // Types 7 to 9: the wide-body EFIS panels; 10 to 13: the A320's; others
    // change nothing.
    void SetAircraftType(int type);
    int GetAircraftType() const { return m_aircraftType; }

    // Start of a reposition onto the ILS processed last: latitude, longitude,
    // altitude (m), heading (degrees). False (record untouched) while no ILS
    // is tuned.
    bool GetIlsIntercept(double record[4]) const;
    // The runway (airport, runway, ILS ident) of that ILS.
    const RunwayRecord& GetIlsInterceptRunway() const { return m_interceptRunway; }
    // Station index of an ILS on the frequency (MHz) at one of the near
    // airports, else an offset-localiser index, else a value below 1.
    int FindIlsByFrequency(double frequency, int side);

    const NavRadio& Receiver(int side, ReceiverKind kind) const { return m_receiver[Index(side, kind)]; }
    bool IsInBackup() const { return m_inBackup; }
    int GetIlsPanel() const { return m_ilsPanel; }

protected:
    // Writes its debug page and clears its output even while frozen.
    void Update(double dt) override;

private:
    static int Index(int side, ReceiverKind kind) { return 3 * (side == 0 ? 0 : 1) + kind; }
    NavRadio& Rx(int side, ReceiverKind kind) { return m_receiver[Index(side, kind)]; }
    NavTuneRequest BaseRequest(double dt) const;
    void UpdatePower();
    void TuneFromRecord(int side, const NavTuneRequest& base);
    void TuneFromPanel(int side, const NavTuneRequest& base);
    void TuneIlsFromPanel(const NavTuneRequest& base);
    void UpdateNeedles(NavRadioOutputRecord& out);
    void UpdateVorData(int side, NavRadioOutputRecord& out);
    void ProcessIls(int side, NavRadioOutputRecord& out);
    void UpdateSideIlsData(NavRadioOutputRecord& out);
    void UpdateMarkers(NavRadioOutputRecord& out);
    void UpdateInop();
    void UpdateFrequencies(NavRadioOutputRecord& out);
    void WriteDebugPage();
    void WriteIlsSidePage(int side);

    const EfisPanelOutputRecord* EfisPanel(int side) const;

    bool m_a320Fit = false;
    int m_aircraftType = 0;
    bool m_vorPowered[2] = {};
    bool m_ilsPowered[2] = {};
    bool m_adfPowered[2] = {};
    std::unique_ptr<InopSystem> m_inop;
    int m_ilsIndex = 0;
    bool m_initialised = false;
    double m_airportMagVar = -999.9;
    bool m_ilsTuned = false;
    double m_previousIlsDme = 0.0;
    double m_ilsTrueCourse = 0.0;
    double m_ilsCourse = 0.0;
    double m_ilsRecordCourse = 0.0;
    RunwayRecord m_interceptRunway{}; // threshold, elevation and course of the last ILS
    AirportManager m_airports;
    Zelk_Remember m_ilsIndexLatch;
    COffsetIls m_offsetIls;
    NavRadio m_receiver[kReceivers];
    bool m_ilsInRange[2] = {};
    int m_ilsIndexFms = 0;
    int m_ilsIndexBackup = 0;
    bool m_inBackup = false;
    int m_vorCourse[2] = {};
    ZelkP0001_02_ElectricalInterface m_power[2];
    CDataScreenPage m_debugPage;
    int m_ilsPanel = kIlsPanelDefault;
    struct Deviations {
        float localiser = 0.0f;
        float glideSlope = 0.0f;
        float dme = 0.0f;
        bool localiserValid = false; // the signals received where the receiver is
        bool glideSlopeValid = false;
    } m_ilsDeviations[2];
    int m_ilsCourseBySide[2] = {};
    int m_backupIlsCourse = 0;
    double m_ilsTrueCourseBySide[2] = {};
    std::unique_ptr<ZelkP0001_02_InitMessage> m_initMessage;
};
