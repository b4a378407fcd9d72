// Drives a dialog's progress bar by a count of done items.
#pragma once

class CDialog;
class CProgressCtrl;

class ProgressBarClass {
public:
    ProgressBarClass();
    ProgressBarClass(CDialog* owner, CProgressCtrl* progress);
    ~ProgressBarClass() = default;

    void SetProgress(int total, int done);
    void SetProgress(double total, double done);
    void SetPos(int percent);
    bool IsAttached() const { return m_attached; }

private:
    CDialog* m_owner = nullptr;
    CProgressCtrl* m_progress = nullptr;
    bool m_attached = false;
};
