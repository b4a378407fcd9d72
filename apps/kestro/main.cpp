// Kestro: the flight management and guidance trainer.
#include "platform/App.h"
#include "platform/Dialog.h"

namespace {

// The trainer window: room for the 1196 x 945 main picture and a margin.
plat::DialogTemplate TrainerWindow()
{
    plat::DialogTemplate t;
    t.caption = "Kestro";
    t.style = WS_MINIMIZEBOX;
    t.cx = 810;  // 1215 pixels
    t.cy = 600;  // 975 pixels
    return t;
}

class KestroApp : public CWinApp {
public:
    KestroApp() : CWinApp("Kestro") {}
    BOOL InitInstance() override
    {
        CDialog dialog(TrainerWindow());
        m_pMainWnd = &dialog;
        dialog.DoModal();
        m_pMainWnd = nullptr;
        return FALSE;
    }
};

} // namespace

int main()
{
    KestroApp app;
    return plat::RunApplication(app, 0, nullptr);
}
