// Varnhold: the company-route viewer.
#include "platform/App.h"
#include "platform/Dialog.h"

namespace {

plat::DialogTemplate ViewerWindow()
{
    plat::DialogTemplate t;
    t.caption = "Varnhold";
    t.style = WS_MINIMIZEBOX;
    t.cx = 732;
    t.cy = 218;
    return t;
}

class VarnholdApp : public CWinApp {
public:
    VarnholdApp() : CWinApp("Varnhold") {}
    BOOL InitInstance() override
    {
        CDialog dialog(ViewerWindow());
        m_pMainWnd = &dialog;
        dialog.DoModal();
        m_pMainWnd = nullptr;
        return FALSE;
    }
};

} // namespace

int main()
{
    VarnholdApp app;
    return plat::RunApplication(app, 0, nullptr);
}
