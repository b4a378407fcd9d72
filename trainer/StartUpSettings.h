// What the start-up takes from Kestro.ini: the main pictures of the two
// layouts, the cockpit panels' folder, the layout (asked for when the file
// says so, the answer kept when asked to) and the frame rate.
#pragma once

#include <cstddef>

class CWnd;
class SimBlock;

// The start-up layout choice (filled by CAskMe).
struct LayoutChoice {
    bool dontAskAgain = false;
    bool firstOfficer = false;
    bool third = false;
};

class StartUpSettings {
public:
    // The dialog the layout question and the messages open over and the
    // dialog's block pointer, which the ini file's items are read into.
    StartUpSettings(CWnd& dialog, SimBlock* const& sim) : m_dialog(dialog), m_sim(sim) {}
    StartUpSettings(const StartUpSettings&) = delete;
    StartUpSettings& operator=(const StartUpSettings&) = delete;

    // False, with why in messageText, when Kestro.ini could not be read;
    // otherwise the layout to show in firstOfficerLayout.
    bool Read(bool& firstOfficerLayout, char* messageText, std::size_t size);
    // The layout choice written into the file, which keeps its size.
    void Update(const LayoutChoice& choice);
    // The block's iteration rate when the loop can run at it, 30 otherwise.
    void ReadFrameRate();
    void ResetFrameRate() { m_frameRate = 30.0; }

    double GetFrameRate() const { return m_frameRate; }
    const char* GetCaptainPicture() const { return m_captainPicture; }
    const char* GetFirstOfficerPicture() const { return m_foPicture; }
    const char* GetCockpitFolder() const { return m_cockpitFolder; }

private:
    CWnd& m_dialog;
    SimBlock* const& m_sim;
    char m_cockpitFolder[1024] = {};
    char m_captainPicture[1024] = {};
    char m_foPicture[1024] = {};
    double m_frameRate = 30.0;
};
