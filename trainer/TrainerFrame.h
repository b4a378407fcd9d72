// The main dialog's frames as the window shows them: the real-time loop, the
// frames handed to the executive, the executive's view of the dialog, and
// what the steps show: run state, status lines, message lamp, weights, and
// the parts of the main picture that changed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/WinTypes.h"
#include "simulation/SimExecutive.h"

class CKestroDlg;

class TrainerFrame {
public:
    explicit TrainerFrame(CKestroDlg& dialog) : m_dialog(dialog), m_view(*this) {}

    // What the executive sees of the dialog.
    SimExecutiveView& GetExecutiveView() { return m_view; }

    void StartRealTime();
    void OnFrame();
    void DoModelStep(double dt);
    void InvalidatePicture();
    // A rectangle of the picture (picture pixels) invalidated where the
    // frame's two areas hold it.
    void InvalidatePictureArea(const RECT& area);
    // At the end of a frame that asked for the picture: drawn, and only the
    // parts of its units that changed since they were last shown invalidated.
    void ShowChangedPicture();
    void ShowWeightsAndTiming(int mode);
    void ShowRunState();
    void RefreshRunState();
    void InitialiseStatusLines();
    void UpdateStatusLines();
    void StepMessageLamp();
    void EndReposition();

private:
    // The executive's view of the dialog: its flags, input and pictures.
    class View : public SimExecutiveView {
    public:
        explicit View(TrainerFrame& frame) : m_frame(frame) {}
        bool IsClosing() const override;
        bool IsPaused() const override;
        bool IsContinueMode() const override;
        void StepWhileClosing() override;
        void PollKeyboard() override;
        void PanelTurnDone() override;
        RECT GetPictureRect() override;
        void ShowRunState() override;
        void RefreshRunState() override;
        void UpdateStatusLines() override;
        void SetPauseButtonText(const char* text) override;
        void Pause() override;
        void StepMessageLamp() override;
        void ClearSpeedUp() override;
        void InvalidatePicture() override;
        void ShowWeights() override;
        void FrameDone() override;
        void FollowLevers() override;
        void ShowWheelBrakes(bool on) override;
        void ShowGearLever() override;
        void TakeOffRefused(const char* why) override;
        void UpdateButtons() override;
        void SampleTrack() override;

    private:
        TrainerFrame& m_frame;
    };

    CKestroDlg& m_dialog;
    View m_view;
    // Fingerprints of the rows of the picture's units as the frames last
    // asked the window to show them; not valid until a frame shows the whole
    // picture, nor after a paint drew it anew.
    std::vector<uint64_t> m_shownRows[6];
    bool m_pictureDue = false; // the frame asked for the picture
};
