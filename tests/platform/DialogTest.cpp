// Dialogs built from templates, driven by control identifier without a screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "platform/Dialog.h"
#include "platform/DialogDriver.h"
#include "platform/MessageBox.h"
#include "platform/MessagePump.h"
#include "platform/WindowDC.h"
#include "platform/WindowMenu.h"

using plat::ControlKind;
using plat::ControlTemplate;
using plat::DialogTemplate;

namespace {

// kOk and kCancel take the standard IDOK and IDCANCEL so that the dialog's default handling can
// end a modal run with them. The values of kFuel and kBar also appear as plain text in expected
// events such as "hscroll 1060 5 75", so renumbering them means changing those strings too.
enum : int {
    kOk = IDOK,
    kCancel = IDCANCEL,
    kRun = 1000,
    kOff = 1001,
    kCheck = 1010,
    kManual = 1011,
    kName = 1020,
    kLabel = 1021,
    kAirports = 1030,
    kRoutes = 1040,
    kProgress = 1050,
    kFuel = 1060,
    kBar = 1070,
    kFrame = 1080,
    kPicture = 1090,
};

// Positions and sizes are dialog units, not pixels. 400 x 300 units become a client area of 600 x
// 488 pixels, because x is scaled by 1.5 and y by 13/8 (300 * 13 / 8 = 487.5, rounded up). Several
// tests rely on the resulting pixel positions, so moving a control here can break the painting
// tests as well.
DialogTemplate TestTemplate()
{
    DialogTemplate t;
    t.caption = "Test Dialog";
    t.cx = 400;
    t.cy = 300;
    // Each row starts with identifier, kind, x, y, width, height and text, followed by the style.
    // The final false on kOff makes it start disabled, which the click test depends on.
    t.controls = {
        {kOk, ControlKind::PushButton, 10, 270, 50, 14, "OK", BS_DEFPUSHBUTTON},
        {kCancel, ControlKind::PushButton, 70, 270, 50, 14, "Cancel"},
        {kRun, ControlKind::PushButton, 10, 10, 60, 14, "Run"},
        {kOff, ControlKind::PushButton, 80, 10, 60, 14, "Off", 0, 0, true, false},
        {kCheck, ControlKind::CheckBox, 10, 30, 100, 10, "Fuel Freeze", BS_AUTOCHECKBOX},
        {kManual, ControlKind::CheckBox, 10, 45, 100, 10, "Dont ask me again.", BS_CHECKBOX},
        {kName, ControlKind::Edit, 10, 60, 80, 12, "EGLL", ES_AUTOHSCROLL},
        {kLabel, ControlKind::Static, 100, 60, 120, 10, "Middle East && Russia"},
        {kAirports, ControlKind::ComboBox, 10, 80, 60, 90, "", CBS_DROPDOWN | CBS_SORT},
        {kRoutes, ControlKind::ListView, 10, 100, 300, 80, "", LVS_REPORT},
        {kProgress, ControlKind::Progress, 10, 190, 100, 8, ""},
        {kFuel, ControlKind::Slider, 10, 205, 100, 15, "", TBS_HORZ},
        {kBar, ControlKind::ScrollBar, 10, 225, 100, 10, "", SBS_HORZ},
        {kFrame, ControlKind::GroupBox, 200, 150, 150, 100, ""},
        {kPicture, ControlKind::Picture, 210, 160, 40, 40, ""},
    };
    return t;
}

// A dialog that records what reaches it.
class RecordingDialog : public CDialog {
public:
    // The handlers capture this and append to events, so a test can compare both what arrived and
    // in which order. kOff, kOk and kCancel get no handler here and leave no entry of their own.
    RecordingDialog() : CDialog(TestTemplate())
    {
        MapCommand(kRun, [this] { events.push_back("run"); });
        MapCommand(kCheck, [this] { events.push_back("check"); });
        MapCommand(kManual, [this] { events.push_back("manual"); });
        MapControlEvent(kAirports, CBN_SELCHANGE, [this] { events.push_back("selchange"); });
        MapControlEvent(kAirports, CBN_EDITCHANGE, [this] { events.push_back("editchange"); });
        MapControlEvent(kName, EN_CHANGE, [this] { events.push_back("change"); });
        // A list view notification passes a pointer to its NMHDR, which is the first member of the
        // larger NMLISTVIEW, so the cast reaches the row and its new state. Selecting row 0 is
        // recorded as "itemchanged 0 2", where 2 is LVIS_SELECTED; deselecting it gives a state of
        // 0.
        MapNotify(kRoutes, LVN_ITEMCHANGED, [this](NMHDR* hdr, LRESULT*) {
            auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
            events.push_back("itemchanged " + std::to_string(nm->iItem) + " " + std::to_string(nm->uNewState));
        });
        MapNotify(kRoutes, NM_DBLCLK, [this](NMHDR* hdr, LRESULT*) {
            auto* nm = reinterpret_cast<NMITEMACTIVATE*>(hdr);
            events.push_back("dblclk " + std::to_string(nm->iItem));
        });
        MapNotify(kFuel, NM_RELEASEDCAPTURE, [this](NMHDR*, LRESULT*) { events.push_back("released"); });
    }

    // Sliders and scroll bar controls pass themselves as bar, while the window's own scroll bar
    // passes null, recorded as identifier 0. The position is only recorded and never set here,
    // which lets the tests see whether a control moved by itself.
    void OnHScroll(UINT code, UINT pos, CWnd* bar) override
    {
        int id = bar != nullptr ? bar->GetDlgCtrlID() : 0;
        events.push_back("hscroll " + std::to_string(id) + " " + std::to_string(code) + " " + std::to_string(pos));
    }
    void OnSysCommand(UINT id, LPARAM lParam) override
    {
        // The system uses the low four bits of a system command, so they are masked off before
        // comparing: 16 to 31 all give 16. Other commands must go on to the base class, or moving,
        // closing and the like would stop working.
        if ((id & 0xFFF0) == 16)
            events.push_back("about");
        else
            CDialog::OnSysCommand(id, lParam);
    }
    // The same method serves both directions: pDX decides whether members are loaded into the
    // controls or saved from them. DDX_Control ties m_airports and m_routes to their windows, so
    // the tests can use these members directly once Create has run.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, kAirports, m_airports);
        DDX_Control(pDX, kRoutes, m_routes);
        DDX_Text(pDX, kName, m_name);
        DDX_Check(pDX, kCheck, m_freeze);
    }

    std::vector<std::string> events;
    CComboBox m_airports;
    CListCtrl m_routes;
    // Differs from the template's "EGLL" on purpose of the test: reading "LFPG" from the edit
    // after Create proves that the member was loaded over the template text.
    std::string m_name = "LFPG";
    // The template gives the box no check state, so a checked box after Create can only come from
    // this member.
    int m_freeze = 1;
};

// Gives each test a freshly created modeless dialog with an empty event list. The message box
// record and the modal scripts are shared by the whole program, so they are cleared first to keep
// leftovers of an earlier test out.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::ClearMessageBoxRecord();
        plat::ClearModalScripts();
        ASSERT_TRUE(dlg.Create(TestTemplate()));
        dlg.events.clear(); // loading the members into the controls reports the edit's change
    }
    // Also runs after a test that has already destroyed the window, so DestroyWindow is then
    // called on a dialog whose m_hWnd is null.
    void TearDown() override { dlg.DestroyWindow(); }
    RecordingDialog dlg;
};

} // namespace

TEST_F(DialogTest, ControlsAreFoundByIdWithTheClassOfTheirKind)
{
    CWnd* run = dlg.GetDlgItem(kRun);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetDlgCtrlID(), kRun);
    EXPECT_NE(dynamic_cast<CButton*>(run), nullptr);
    EXPECT_NE(dynamic_cast<CComboBox*>(dlg.GetDlgItem(kAirports)), nullptr);
    EXPECT_NE(dynamic_cast<CListCtrl*>(dlg.GetDlgItem(kRoutes)), nullptr);
    EXPECT_NE(dynamic_cast<CProgressCtrl*>(dlg.GetDlgItem(kProgress)), nullptr);
    EXPECT_NE(dynamic_cast<CSliderCtrl*>(dlg.GetDlgItem(kFuel)), nullptr);
    EXPECT_NE(dynamic_cast<CScrollBar*>(dlg.GetDlgItem(kBar)), nullptr);
    EXPECT_NE(dynamic_cast<CStatic*>(dlg.GetDlgItem(kPicture)), nullptr);
    EXPECT_NE(dynamic_cast<CEdit*>(dlg.GetDlgItem(kName)), nullptr);
    EXPECT_EQ(dlg.GetDlgItem(4242), nullptr);
    EXPECT_EQ(run->GetParent(), &dlg);
    EXPECT_EQ(run->GetWindowText(), "Run");
}

// Horizontal units count 1.5 pixels and vertical units 13/8, with halves rounded up. So 746 gives
// 1119 and 440 gives 715. The group box at 200, 150 with size 150 x 100 lands at 300, 243.75 and
// measures 225 x 162.5, which round to 300, 244 and 225 x 163.
TEST_F(DialogTest, DialogUnitsConvertAsForAnEightPointFont)
{
    EXPECT_EQ(plat::DialogUnitsToPixelsX(746), 1119);
    EXPECT_EQ(plat::DialogUnitsToPixelsY(440), 715);
    EXPECT_EQ(plat::DialogUnitsToPixelsX(1), 2); // 1.5 rounds up
    EXPECT_EQ(plat::DialogUnitsToPixelsY(8), 13);
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 600);
    EXPECT_EQ(client.Height(), 488);
    CRect frame;
    dlg.GetDlgItem(kFrame)->GetWindowRect(&frame);
    // GetWindowRect answers in screen coordinates; without this conversion the expected position
    // would depend on where the dialog stands.
    dlg.ScreenToClient(&frame);
    EXPECT_EQ(frame.left, 300);
    EXPECT_EQ(frame.top, 244);
    EXPECT_EQ(frame.Width(), 225);
    EXPECT_EQ(frame.Height(), 163);
}

// Covers three reasons for a refused click: disabled by the template, disabled at run time, and
// hidden. The single event at the end shows that none of the refused clicks reached a handler.
TEST_F(DialogTest, ButtonClickReachesItsHandlerUnlessDisabled)
{
    EXPECT_TRUE(plat::ClickButton(&dlg, kRun));
    EXPECT_EQ(dlg.events, std::vector<std::string>{"run"});
    EXPECT_FALSE(dlg.GetDlgItem(kOff)->IsWindowEnabled());
    EXPECT_FALSE(plat::ClickButton(&dlg, kOff));
    dlg.GetDlgItem(kRun)->EnableWindow(FALSE);
    EXPECT_FALSE(plat::ClickButton(&dlg, kRun));
    dlg.GetDlgItem(kRun)->ShowWindow(SW_SHOW);
    // Enabled again before it is hidden, so that the next refusal can only be due to the hidden
    // state.
    dlg.GetDlgItem(kRun)->EnableWindow(TRUE);
    dlg.GetDlgItem(kRun)->ShowWindow(SW_HIDE);
    EXPECT_FALSE(dlg.GetDlgItem(kRun)->IsWindowVisible());
    EXPECT_FALSE(plat::ClickButton(&dlg, kRun));
    EXPECT_EQ(dlg.events.size(), 1u);
}

TEST_F(DialogTest, CheckBoxesAutomaticAndOwnerChecked)
{
    EXPECT_EQ(dlg.IsDlgButtonChecked(kCheck), 1u); // loaded from the member
    ASSERT_TRUE(plat::ClickButton(&dlg, kCheck));
    EXPECT_EQ(dlg.IsDlgButtonChecked(kCheck), 0u);
    // TRUE means saving, from the controls to the members. The click has switched the automatic
    // box from 1 to 0, and the exchange carries that 0 into m_freeze.
    CDataExchange save(&dlg, TRUE);
    dlg.DoDataExchange(&save);
    EXPECT_EQ(dlg.m_freeze, 0);
    // An owner-checked box only reports the click.
    ASSERT_TRUE(plat::ClickButton(&dlg, kManual));
    EXPECT_EQ(dlg.IsDlgButtonChecked(kManual), 0u);
    // The owner has to set the mark itself, since BS_CHECKBOX leaves the state alone when clicked.
    dlg.CheckDlgButton(kManual, BST_CHECKED);
    EXPECT_EQ(static_cast<CButton*>(dlg.GetDlgItem(kManual))->GetCheck(), BST_CHECKED);
    // Setting a check sends no command.
    EXPECT_EQ(dlg.events, (std::vector<std::string>{"check", "manual"}));
}

TEST_F(DialogTest, EditAndStaticTexts)
{
    std::string text;
    dlg.GetDlgItemText(kName, text);
    EXPECT_EQ(text, "LFPG"); // loaded from the member
    CDataExchange save(&dlg, TRUE);
    dlg.SetDlgItemText(kName, "EGLL");
    dlg.DoDataExchange(&save);
    EXPECT_EQ(dlg.m_name, "EGLL");
    // The SetDlgItemText above has already reported a change, which must not count in the
    // comparison below.
    dlg.events.clear();
    dlg.SetDlgItemText(kName, "KJFK");
    EXPECT_EQ(dlg.GetDlgItem(kName)->GetWindowText(), "KJFK");
    // Unlike a combo box selection, a text set by the program does report EN_CHANGE, just as
    // typing does. Handlers for it must therefore expect calls during loading.
    EXPECT_EQ(dlg.events, std::vector<std::string>{"change"});
    // The typed text replaces what the edit held: "KJFK" becomes "lfpg", not "KJFKlfpg".
    ASSERT_TRUE(plat::TypeText(&dlg, kName, "lfpg"));
    EXPECT_EQ(dlg.GetDlgItem(kName)->GetWindowText(), "lfpg");
    // A bounded copy never overruns the caller's buffer.
    char small[3];
    // Three bytes hold two characters and the terminating null. The return value counts the
    // characters copied without the null, hence 2 for "lf".
    EXPECT_EQ(dlg.GetDlgItemText(kName, small, sizeof small), 2);
    EXPECT_STREQ(small, "lf");
    // A static text keeps its caption as set ("&&" shows one '&').
    EXPECT_EQ(dlg.GetDlgItem(kLabel)->GetWindowText(), "Middle East && Russia");
    // The value travels as an unsigned number in both directions, but the text is written and read
    // as signed. Casting the result back to int therefore yields -25 again.
    dlg.SetDlgItemInt(kLabel, (UINT)-25);
    BOOL ok = FALSE;
    EXPECT_EQ((int)dlg.GetDlgItemInt(kLabel, &ok), -25);
    EXPECT_TRUE(ok);
    // Latin-1 bytes come back unchanged.
    dlg.SetDlgItemText(kLabel, "M\xFCnchen");
    EXPECT_EQ(dlg.GetDlgItem(kLabel)->GetWindowText(), "M\xFCnchen");
}

// Only the driver's SelectComboItem, which stands for the user, produces a selchange event.
// SetCurSel, a failed selection and ResetContent leave the event list as it was, so the program
// can fill a list without triggering its own handlers.
TEST_F(DialogTest, ComboSelectionNotifiesOnlyForTheUser)
{
    CComboBox& combo = dlg.m_airports;
    ASSERT_NE(combo.m_hWnd, nullptr); // bound by DDX_Control
    EXPECT_EQ(combo.AddString("LFPG"), 0);
    EXPECT_EQ(combo.AddString("EGLL"), 0); // sorted style
    // Sorting ignores case, so "egkk" goes before "EGLL"; by byte value the lower case text would
    // have come last. After the unsorted insertion the list reads egkk, EGLL, LFPG, AAAA.
    EXPECT_EQ(combo.AddString("egkk"), 0);
    EXPECT_EQ(combo.InsertString(3, "AAAA"), 3); // insertion keeps its place
    EXPECT_EQ(combo.GetCount(), 4);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.SetCurSel(1), 1);
    EXPECT_TRUE(dlg.events.empty());
    ASSERT_TRUE(plat::SelectComboItem(&dlg, kAirports, 2));
    EXPECT_EQ(dlg.events, std::vector<std::string>{"selchange"});
    EXPECT_EQ(combo.GetCurSel(), 2);
    std::string item;
    combo.GetLBText(2, item);
    EXPECT_EQ(item, "LFPG");
    EXPECT_EQ(combo.FindString(-1, "EG"), 0);
    // The search begins after the given index. Starting from -1 it finds "egkk" at 0, while
    // starting from 0 it passes over that row and finds "EGLL" at 1. Both prefix and exact
    // searches ignore case.
    EXPECT_EQ(combo.FindString(0, "eg"), 1);
    EXPECT_EQ(combo.FindStringExact(-1, "lfpg"), 2);
    EXPECT_EQ(combo.SelectString(-1, "x"), CB_ERR);
    EXPECT_EQ(combo.SetCurSel(99), CB_ERR);
    EXPECT_FALSE(plat::SelectComboItem(&dlg, kAirports, 99));
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(dlg.events.size(), 1u);
}

// On loading, "lf" matches the start of "LFPG" and selects index 1. "ZZZZ" matches no row, so it
// goes into the combo's edit field instead, and saving reads it back from there. That needs a
// style with an edit field, here CBS_DROPDOWN.
TEST_F(DialogTest, ComboStringExchangeSelectsByPrefixOrShowsTheText)
{
    dlg.m_airports.AddString("EGLL");
    dlg.m_airports.AddString("LFPG");
    CDataExchange load(&dlg, FALSE);
    std::string value = "lf";
    DDX_CBString(&load, kAirports, value);
    EXPECT_EQ(dlg.m_airports.GetCurSel(), 1);
    value = "ZZZZ";
    DDX_CBString(&load, kAirports, value);
    EXPECT_EQ(dlg.m_airports.GetWindowText(), "ZZZZ");
    CDataExchange save(&dlg, TRUE);
    std::string back;
    DDX_CBString(&save, kAirports, back);
    EXPECT_EQ(back, "ZZZZ");
}

TEST_F(DialogTest, ListViewRowsColumnsAndSelection)
{
    CListCtrl& list = dlg.m_routes;
    const char* headings[] = {"Company Route", "ICAO", "Origin"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list.InsertColumn(i, headings[i], LVCFMT_LEFT, 100), i);
    EXPECT_EQ(list.GetColumnCount(), 3);
    EXPECT_EQ(list.InsertItem(0, "EGLLLFPG01"), 0);
    // The state takes effect only for bits that are also in the mask, so LVIS_SELECTED is passed
    // twice. The row is selected from the moment it is inserted.
    EXPECT_EQ(list.InsertItem(LVIF_TEXT | LVIF_STATE, 1, "EGLLEDDF01", LVIS_SELECTED, LVIS_SELECTED, 0, 0), 1);
    EXPECT_EQ(list.InsertItem(99, "LFPGEGLL01"), 2); // past the end appends
    EXPECT_TRUE(list.SetItemText(0, 2, "London Heathrow"));
    EXPECT_FALSE(list.SetItemText(7, 1, "x"));
    EXPECT_EQ(list.GetItemText(0, 2), "London Heathrow");
    EXPECT_EQ(list.GetItemText(2, 0), "LFPGEGLL01");
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED), LVIS_SELECTED);

    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    std::vector<int> selected;
    // GetNextSelectedItem returns the row at pos and moves pos on to the next selected one, or to
    // null after the last. That is why the loop has no step of its own.
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos != nullptr;)
        selected.push_back(list.GetNextSelectedItem(pos));
    EXPECT_EQ(selected, (std::vector<int>{1, 2}));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    // The search starts after the given row, so row 2 does not find itself although it is
    // selected.
    EXPECT_EQ(list.GetNextItem(2, LVNI_SELECTED), -1);

    // Setting up the selection can report state changes too; clearing here leaves only those
    // caused by the click.
    dlg.events.clear();
    ASSERT_TRUE(plat::ClickListRow(&dlg, kRoutes, 0));
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    // A plain click replaces the selection. Rows 1 and 2 are first reported with state 0, then row
    // 0 with state 2, so a handler that reads the selection during the first two calls sees it
    // half changed.
    EXPECT_EQ(dlg.events, (std::vector<std::string>{"itemchanged 1 0", "itemchanged 2 0", "itemchanged 0 2"}));

    dlg.events.clear();
    ASSERT_TRUE(plat::DoubleClickListRow(&dlg, kRoutes, 2));
    // Row -1 stands for the empty area of the list. The notification still arrives, so a double
    // click handler must check iItem before using it as an index.
    ASSERT_TRUE(plat::DoubleClickListRow(&dlg, kRoutes, -1));
    EXPECT_EQ(dlg.events.back(), "dblclk -1");
    EXPECT_EQ(dlg.events[dlg.events.size() - 2], "dblclk 2");

    EXPECT_TRUE(list.DeleteItem(0));
    // Deleting a row moves the later ones up by one: the former row 1 is now row 0.
    EXPECT_EQ(list.GetItemText(0, 0), "EGLLEDDF01");
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetFirstSelectedItemPosition(), nullptr);
}

// Compares three controls that hold a position. The progress bar clamps it to its range, the
// slider follows the user's drag at once, and the scroll bar only proposes a new position to its
// owner.
TEST_F(DialogTest, ProgressSliderAndScrollBar)
{
    auto* progress = static_cast<CProgressCtrl*>(dlg.GetDlgItem(kProgress));
    // SetPos returns the previous position, 0 for a new control. With no range set, the limits are
    // 0 and 100, as the clamped 500 shows below.
    EXPECT_EQ(progress->SetPos(40), 0);
    EXPECT_EQ(progress->GetPos(), 40);
    progress->SetPos(500);
    EXPECT_EQ(progress->GetPos(), 100); // held in the range
    progress->SetRange(0, 0);           // an empty range is no busy bar
    EXPECT_EQ(progress->GetPos(), 0);

    auto* slider = static_cast<CSliderCtrl*>(dlg.GetDlgItem(kFuel));
    slider->SetRange(0, 100);
    slider->SetPos(30);
    EXPECT_EQ(slider->GetPos(), 30);
    EXPECT_TRUE(dlg.events.empty()); // the program's own moves send nothing
    ASSERT_TRUE(plat::DragSlider(&dlg, kFuel, 75));
    EXPECT_EQ(slider->GetPos(), 75);
    // Only the first and last events are fixed: tracking to 75 comes first and the release of the
    // mouse last. What the drag reports in between is left open, hence a minimum count and not an
    // exact list.
    ASSERT_GE(dlg.events.size(), 3u);
    EXPECT_EQ(dlg.events.front(), "hscroll 1060 5 75"); // thumb track
    EXPECT_EQ(dlg.events.back(), "released");

    // A scroll bar moves only when its owner sets the position.
    dlg.events.clear();
    auto* bar = static_cast<CScrollBar*>(dlg.GetDlgItem(kBar));
    bar->SetScrollRange(0, 10);
    bar->SetScrollPos(4);
    ASSERT_TRUE(plat::ScrollAction(&dlg, kBar, SB_CTL, SB_LINEDOWN));
    // The driver sends line down, code 1, with the proposed position 4 + 1 = 5. GetScrollPos still
    // says 4 until the owner calls SetScrollPos, so an OnHScroll that forgets to do so leaves the
    // bar standing still.
    EXPECT_EQ(dlg.events, std::vector<std::string>{"hscroll 1070 1 5"});
    EXPECT_EQ(bar->GetScrollPos(), 4);
    bar->SetScrollPos(5);
    EXPECT_EQ(bar->GetScrollPos(), 5);
}

TEST_F(DialogTest, SystemMenuAboutItemReachesOnSysCommand)
{
    // FALSE asks for the window's own menu, which may be changed; TRUE would reset it to the
    // standard one.
    CMenu* menu = dlg.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, 16, "&About Kestro...");
    EXPECT_TRUE(plat::ChooseSystemMenuItem(&dlg, 16));
    // 17 would pass the mask in OnSysCommand, since 17 & 0xFFF0 is 16. The single "about" event
    // therefore shows that the driver refused the choice before the dialog was called.
    EXPECT_FALSE(plat::ChooseSystemMenuItem(&dlg, 17)); // not in the menu
    EXPECT_EQ(dlg.events, std::vector<std::string>{"about"});
    std::string text;
    menu->GetMenuString(16, text);
    EXPECT_EQ(text, "&About Kestro...");
}

// The member controls outlive the window they were bound to. Destroying the dialog resets their
// handles to null, and later calls return an empty result or an error value instead of reaching a
// dead window.
TEST_F(DialogTest, DestroyedWindowDetachesMemberControls)
{
    ASSERT_NE(dlg.m_routes.m_hWnd, nullptr);
    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_EQ(dlg.m_routes.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    // Calls on a control without a window do nothing.
    EXPECT_EQ(dlg.m_routes.GetItemCount(), 0);
    EXPECT_EQ(dlg.m_airports.AddString("EGLL"), CB_ERR);
    EXPECT_EQ(dlg.GetDlgItem(kRun), nullptr);
}

// ---------------------------------------------------------------------------
// Modal dialogs

namespace {

// Leaves OK and Cancel unmapped, so the modal tests run through the base class's own handling of
// both. The only data exchanged is name, loaded at the start and saved on OK.
class OkCancelDialog : public CDialog {
public:
    OkCancelDialog() : CDialog(TestTemplate()) {}
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kName, name); }
    BOOL OnInitDialog() override
    {
        // The base call loads name into the edit. Without it the edit would keep the template's
        // "EGLL" and an OK would save that over the member.
        CDialog::OnInitDialog();
        initialised = true;
        return TRUE;
    }
    std::string name = "EDDF";
    bool initialised = false;
};

// The About box's pattern: Cancel (Escape, close box) runs a handler that
// leaves the box open.
class StayOpenDialog : public CDialog {
public:
    StayOpenDialog() : CDialog(TestTemplate())
    {
        // A mapped IDCANCEL takes the place of the default handling that would end the dialog. As
        // this handler does not call EndDialog, the modal run goes on.
        MapCommand(IDCANCEL, [this] { ++updates; });
    }
    int updates = 0;
};

} // namespace

TEST(ModalDialog, EndsWithOkFromAHandlerAndSavesItsData)
{
    OkCancelDialog dlg;
    // The script must be set before DoModal, which does not return until the dialog has ended. The
    // function then runs inside that modal run and plays the user, ending it with the OK click.
    plat::ScriptNextModal([](CDialog& d) {
        EXPECT_TRUE(d.IsModalRunning());
        EXPECT_EQ(d.GetDlgItem(kName)->GetWindowText(), "EDDF"); // loaded by OnInitDialog
        plat::TypeText(&d, kName, "EHAM");
        plat::ClickButton(&d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.initialised);
    EXPECT_EQ(dlg.name, "EHAM");
    EXPECT_EQ(dlg.m_hWnd, nullptr); // the window went when DoModal returned
}

// Closing the window counts as Cancel, which ends the run without the saving exchange. The typed
// "EHAM" is dropped and name keeps "EDDF".
TEST(ModalDialog, CancelKeepsTheMembers)
{
    OkCancelDialog dlg;
    plat::ScriptNextModal([](CDialog& d) {
        plat::TypeText(&d, kName, "EHAM");
        plat::CloseWindow(&d);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.name, "EDDF");
}

TEST(ModalDialog, MappedCancelHandlerTakesEscapeAndTheCloseBox)
{
    StayOpenDialog dlg;
    plat::ScriptNextModal([](CDialog& d) {
        // The cast holds because the script is used by the next modal dialog, which is the
        // StayOpenDialog run below.
        auto& self = static_cast<StayOpenDialog&>(d);
        plat::CloseWindow(&d);
        ASSERT_TRUE(plat::ClickButton(&d, IDCANCEL));
        // One call came from the close box and one from the Cancel button; both arrive as the same
        // IDCANCEL command.
        EXPECT_EQ(self.updates, 2);
        EXPECT_TRUE(d.IsModalRunning());
        // Needed to finish the test: neither of the two cancels ends this dialog, so DoModal would
        // otherwise give up and return -1.
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST(ModalDialog, EndedByAPostedCallOrAbandoned)
{
    OkCancelDialog dlg;
    // The call is only queued here and runs once DoModal handles messages, when there is a modal
    // run to end. Its argument, 42, becomes the result of DoModal.
    plat::PostCall([&dlg] { dlg.EndDialog(42); });
    EXPECT_EQ(dlg.DoModal(), 42);

    // Nothing ends it: without a screen it is given up instead of hanging.
    int before = plat::AbandonedModalCount();
    OkCancelDialog forgotten;
    EXPECT_EQ(forgotten.DoModal(), -1);
    EXPECT_EQ(plat::AbandonedModalCount(), before + 1);
}

// Constructing a dialog with an unregistered identifier is allowed; the failure shows only in
// DoModal, as -1, and in Create, as false. No test in this program may register 999, or this one
// would fail.
TEST(ModalDialog, UnknownTemplateFails)
{
    CDialog dlg(999u);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(dlg.Create(999u));
}

TEST(ModalDialog, RegisteredTemplateByResourceId)
{
    plat::RegisterDialogTemplate(168, TestTemplate());
    CDialog dlg(168u);
    plat::ScriptNextModal([](CDialog& d) { plat::ClickButton(&d, IDOK); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST(ModalDialog, MessageBoxFromAHandlerIsAnsweredFromTheScript)
{
    // These tests do not use the fixture, so the record is cleared here; otherwise boxes shown
    // earlier would spoil the count of one.
    plat::ClearMessageBoxRecord();
    OkCancelDialog dlg;
    int answer = 0;
    // The answer has to be waiting before the dialog runs, because the box is opened from within
    // the modal script and returns at once with IDNO.
    plat::ScriptMessageBoxAnswers({IDNO});
    plat::ScriptNextModal([&answer](CDialog& d) {
        answer = d.MessageBox("Save the scenario?", "Scenario", MB_YESNO | MB_ICONQUESTION);
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(answer, IDNO);
    ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(plat::ShownMessageBoxes()[0].caption, "Scenario");
}

// ---------------------------------------------------------------------------
// Painting

namespace {

// Paints one 10 x 10 square at x, y and counts its paint messages. Setting colour to CLR_INVALID
// turns the drawing off while the counting goes on, which lets a test see what the background
// alone looks like.
class PaintingDialog : public CDialog {
public:
    PaintingDialog() : CDialog(TestTemplate()) {}
    void OnPaint() override
    {
        // Constructed even when nothing is drawn: CPaintDC marks the invalid area as painted, and
        // without it the window would go on asking for paint.
        CPaintDC dc(this);
        ++paints;
        if (colour != CLR_INVALID)
            dc.FillSolidRect(x, y, 10, 10, colour);
    }
    int paints = 0;
    int x = 5;
    int y = 5;
    COLORREF colour = RGB(255, 0, 0);
};

} // namespace

TEST(DialogPaint, PaintDrawsIntoAClientPictureKeptBetweenPaints)
{
    PaintingDialog dlg;
    ASSERT_TRUE(dlg.Create(TestTemplate()));
    // Grabbing the client area first carries out a pending paint. The count therefore rises only
    // at a grab after Invalidate, not at Invalidate itself.
    plat::Picture first = plat::GrabClient(&dlg);
    EXPECT_EQ(dlg.paints, 1);
    EXPECT_EQ(first.GetPixel(6, 6), RGB(255, 0, 0));

    // Invalidating without erasing keeps what was drawn before.
    dlg.x = 30;
    dlg.colour = RGB(0, 0, 255);
    dlg.Invalidate(FALSE);
    plat::Picture second = plat::GrabClient(&dlg);
    EXPECT_EQ(dlg.paints, 2);
    EXPECT_EQ(second.GetPixel(6, 6), RGB(255, 0, 0));
    EXPECT_EQ(second.GetPixel(31, 6), RGB(0, 0, 255));

    // Erasing clears the picture to the dialog's background first.
    dlg.colour = CLR_INVALID;
    dlg.Invalidate(TRUE);
    plat::Picture third = plat::GrabClient(&dlg);
    EXPECT_NE(third.GetPixel(6, 6), RGB(255, 0, 0));

    // Nothing invalidated: no paint.
    plat::GrabClient(&dlg);
    EXPECT_EQ(dlg.paints, 3);

    // A client DC draws at once, without a paint message.
    {
        // The braces end the DC's life before the picture is grabbed, so its drawing is finished
        // and the DC released by then.
        CClientDC dc(&dlg);
        dc.FillSolidRect(50, 50, 4, 4, RGB(0, 255, 0));
    }
    EXPECT_EQ(plat::GrabClient(&dlg).GetPixel(51, 51), RGB(0, 255, 0));
    EXPECT_EQ(dlg.paints, 3);
    dlg.DestroyWindow();
}

// A group box belongs to the dialog's background: its frame is drawn before
// the dialog's painting, which covers it where it draws, on screen as well.
TEST(DialogPaint, GroupBoxIsBackgroundThatThePaintCovers)
{
    PaintingDialog dlg;
    dlg.x = 480; // inside the frame at 300, 244 (225 x 163 pixels), away from the other controls
    dlg.y = 300;
    dlg.colour = RGB(250, 240, 230);
    ASSERT_TRUE(dlg.Create(TestTemplate()));
    dlg.ShowWindow(SW_SHOW);
    // The second round repaints without erasing, so the order of frame and painting must hold on a
    // repaint as well as on the first paint.
    for (int paint = 0; paint < 2; ++paint) {
        dlg.Invalidate(FALSE);
        const plat::Picture shown = plat::GrabShown(&dlg);
        EXPECT_EQ(shown.GetPixel(485, 305), RGB(250, 240, 230)) << paint;
        // The frame's left edge, away from the painting, against the background beside it.
        EXPECT_NE(shown.GetPixel(301, 380), shown.GetPixel(290, 380)) << paint;
    }
    dlg.DestroyWindow();
}

// Buttons and check boxes paint from kept pictures of their looks: what shows
// is what the style draws on every paint, whatever changed since the last
// look (check marks, enabling, pressing, the dialog's painting beneath).
TEST(DialogPaint, KeptButtonPicturesShowWhatTheStyleDraws)
{
    PaintingDialog dlg;
    dlg.x = 10; // over the Run button's corner (it lies at 15, 16, 90 x 23 pixels)
    dlg.y = 10;
    ASSERT_TRUE(dlg.Create(TestTemplate()));
    dlg.ShowWindow(SW_SHOW);
    auto check = [&dlg](int id, int state) { static_cast<CButton*>(dlg.GetDlgItem(id))->SetCheck(state); };
    RECT run;
    dlg.GetDlgItem(kRun)->GetWindowRect(&run);
    dlg.ScreenToClient(&run);
    // The middle of the button in client pixels: (15 + 105) / 2 = 60 and (16 + 39) / 2 = 27. It
    // lies outside the painted square, which ends before 20.
    const int pressX = (run.left + run.right) / 2, pressY = (run.top + run.bottom) / 2;
    // The steps build on each other and must keep their order: each starts from the state the
    // previous one left, for example "released" needs the button still held down by "pressed". The
    // text names the failing step in the test output.
    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"as created", [] {}},
        {"checked", [&] { check(kCheck, BST_CHECKED); }},
        {"owner checked", [&] { check(kManual, BST_CHECKED); }},
        {"disabled", [&] { dlg.GetDlgItem(kRun)->EnableWindow(FALSE); }},
        {"enabled again", [&] { dlg.GetDlgItem(kRun)->EnableWindow(TRUE); }},
        {"painted beneath", [&] { dlg.colour = RGB(0, 0, 255); }},
        {"pressed", [&] { plat::SendMouse(&dlg, plat::MouseAction::LeftDown, pressX, pressY); }},
        {"released", [&] { plat::SendMouse(&dlg, plat::MouseAction::LeftUp, pressX, pressY); }},
        {"unchecked",
         [&] {
             check(kCheck, BST_UNCHECKED);
             check(kManual, BST_UNCHECKED);
         }},
        {"renamed", [&] { dlg.SetDlgItemText(kRun, "Runs"); }},
    };
    // Compared where the buttons and check boxes lie: the rest of the dialog
    // (the edit's caret) may change between two pictures.
    std::vector<RECT> controls;
    // The rectangles are taken once, before the steps run, so no step may move or resize one of
    // these controls.
    for (int id : {kOk, kCancel, kRun, kOff, kCheck, kManual}) {
        RECT r;
        dlg.GetDlgItem(id)->GetWindowRect(&r);
        dlg.ScreenToClient(&r);
        controls.push_back(r);
    }
    const auto same = [&controls](const plat::Picture& a, const plat::Picture& b) {
        // Sizes are compared first, since the pixel loops below use the same coordinates in both
        // pictures.
        if (a.Width() != b.Width() || a.Height() != b.Height())
            return false;
        for (const RECT& r : controls)
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    if (a.GetPixel(x, y) != b.GetPixel(x, y))
                        return false;
        return true;
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Each step is grabbed three times. The first picture follows the change, the second
        // repaints with nothing changed and can use the kept look, and the third is drawn with
        // keeping switched off and serves as the reference for both.
        dlg.Invalidate(FALSE);
        const plat::Picture firstLook = plat::GrabShown(&dlg);
        dlg.Invalidate(FALSE);
        const plat::Picture keptLook = plat::GrabShown(&dlg);
        plat::KeepButtonPictures(false);
        dlg.Invalidate(FALSE);
        const plat::Picture styleDrawn = plat::GrabShown(&dlg);
        // The switch applies to the whole program, so it is turned on again before the next step
        // and for the tests that follow.
        plat::KeepButtonPictures(true);
        EXPECT_TRUE(same(firstLook, styleDrawn));
        EXPECT_TRUE(same(keptLook, styleDrawn));
    }
    dlg.DestroyWindow();
}

// ---------------------------------------------------------------------------
// Pictures and bitmap buttons

TEST(DialogBitmaps, TemplateBitmapsComeFromTheResourcesAndSizeThePicture)
{
    const TempFolder folder("dialog");
    std::string file = folder.File("kestro_dialog_bitmap_137.bmp");
    ASSERT_TRUE(plat::SavePicture(plat::Picture(24, 18, RGB(0, 128, 0)), file));
    // The resolver maps a bitmap identifier to a file path and holds its own copy of the path. An
    // empty string means that there is no such bitmap, which is the case for 999 in the template.
    plat::SetBitmapResourceResolver([file](UINT id) { return id == 137 ? file : std::string(); });

    DialogTemplate t;
    t.cx = 200;
    t.cy = 100;
    t.controls = {
        {1007, ControlKind::PushButton, 10, 10, 40, 30, "Button1", BS_BITMAP, 137},
        {1072, ControlKind::Picture, 60, 10, 80, 80, "", 0, 137},
        {1073, ControlKind::Picture, 150, 10, 20, 20, "", 0, 999}, // no such resource: empty
    };
    CDialog dlg(t);
    ASSERT_TRUE(dlg.Create(t));
    CRect picture;
    dlg.GetDlgItem(1072)->GetWindowRect(&picture);
    // The bitmap's size wins over the template's: 80 x 80 units would be 120 x 130 pixels, but the
    // control measures 24 x 18.
    EXPECT_EQ(picture.Width(), 24);
    EXPECT_EQ(picture.Height(), 18);
    EXPECT_EQ(dlg.GetDlgItem(1007)->GetWindowText(), "Button1");

    CBitmap other;
    ASSERT_TRUE(other.CreateBitmap(8, 6, 1, 32, nullptr));
    auto* running = static_cast<CStatic*>(dlg.GetDlgItem(1072));
    // SetBitmap returns the bitmap set earlier through it. The picture loaded from the template is
    // not reported as one, so the first call gives null.
    EXPECT_EQ(running->SetBitmap(other), nullptr);
    EXPECT_EQ(running->GetBitmap(), (HBITMAP)other);
    running->GetWindowRect(&picture);
    EXPECT_EQ(picture.Width(), 8);
    // Closed here while the bitmap still exists: other was declared after dlg and would otherwise
    // be destroyed first, with the control still showing it.
    dlg.DestroyWindow();
    // The resolver is shared by the whole program and names a file in this test's folder, so it is
    // taken out before the folder goes.
    plat::SetBitmapResourceResolver(nullptr);
}

TEST(DialogScrollBars, WindowScrollBarReportsAndMovesOnlyWhenSet)
{
    struct Profile : CDialog {
        explicit Profile(const DialogTemplate& t) : CDialog(t) {}
        void OnHScroll(UINT code, UINT pos, CWnd* bar) override
        {
            codes.push_back((int)code);
            positions.push_back((int)pos);
            // The window's own scroll bar is no control, so it is reported with a null pointer; a
            // handler must check bar before using it.
            fromWindow = bar == nullptr;
        }
        std::vector<int> codes;
        std::vector<int> positions;
        bool fromWindow = false;
    };
    DialogTemplate t;
    t.cx = 200;
    t.cy = 100;
    t.style = WS_HSCROLL;
    Profile dlg(t);
    ASSERT_TRUE(dlg.Create(t));
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 300);
    EXPECT_LT(client.Height(), 163); // the bar takes its room below the client area
    dlg.SetScrollRange(SB_HORZ, 0, 100);
    dlg.SetScrollPos(SB_HORZ, 3);
    ASSERT_TRUE(plat::ScrollAction(&dlg, 0, SB_HORZ, SB_LINEDOWN));
    // SB_LINEDOWN and SB_LINERIGHT have the same value, so one action serves both directions. The
    // position reported is the proposed one, 3 + 1 = 4, while the bar itself stays at 3.
    EXPECT_EQ(dlg.codes, std::vector<int>{(int)SB_LINERIGHT});
    EXPECT_EQ(dlg.positions, std::vector<int>{4});
    EXPECT_TRUE(dlg.fromWindow);
    EXPECT_EQ(dlg.GetScrollPos(SB_HORZ), 3);
    EXPECT_EQ(dlg.SetScrollPos(SB_HORZ, 4), 3);
    // The return value is the position before the call, 4, and says nothing about the clamping;
    // only GetScrollPos shows that 500 was cut to 100.
    EXPECT_EQ(dlg.SetScrollPos(SB_HORZ, 500), 4);
    EXPECT_EQ(dlg.GetScrollPos(SB_HORZ), 100);                       // held in the range
    EXPECT_FALSE(plat::ScrollAction(&dlg, 0, SB_VERT, SB_LINEDOWN)); // no vertical bar
    dlg.DestroyWindow();
}
