// The navigation data the trainer cannot start without: the ini items that
// name it and its files checked, then the airport and runway databases read.
#pragma once

#include <cstddef>

#include "navdb/AirportManager.h"
#include "navdb/RunwayManager.h"

class CWnd;
class SimBlock;

class NavigationDataFiles {
public:
    // The dialog the read errors are shown over and the dialog's block
    // pointer, which holds the ini file's items.
    NavigationDataFiles(CWnd& dialog, SimBlock* const& sim) : m_dialog(dialog), m_sim(sim) {}
    NavigationDataFiles(const NavigationDataFiles&) = delete;
    NavigationDataFiles& operator=(const NavigationDataFiles&) = delete;

    // False, with why in messageText, when a file is missing, empty or
    // unreadable, or the ini file lacks an item that names one.
    bool Check(char* messageText, std::size_t size) const;
    // The runway database, then the airport database; each failure is shown.
    // False only when the airports cannot be read: without the runways the
    // airports are not read and the start-up goes on with none.
    bool ReadDataBases();

private:
    CWnd& m_dialog;
    SimBlock* const& m_sim;
    AirportManager m_airports;
    CRunwayManager m_runways;
};
