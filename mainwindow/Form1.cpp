#include "mainwindow/Form1.h"

#include "about/GuanYu1.h"
#include "adapters/Adapters.h"
#include "queries/portable/mobile_number.h"
#include "queries/portable/query_address.h"
#include "queries/service_addresses.h"
#include "registry/Module1.h"
#include "registry/portable/system_text.h"
#include "resources/resource.h"
#include "viewer/Form2.h"
#include "webpage/portable/extraction.h"
#include "win/failure.h"
#include "win/text.h"

namespace tolvane {
namespace {

using win::Kind;

// Fonts of the window: [0] the window's own, then the larger boxes.
enum Font { kForm = 0, kSong105 = 1, kSong12 = 2 };

constexpr wchar_t kComputerNameKey[] = L"SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ComputerName";
constexpr wchar_t kVersionKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

// The six places that hold the computer name and the TCP/IP host name, in the
// order they are written.
struct NamePlace {
    const wchar_t* key;
    const wchar_t* value;
};
constexpr NamePlace kNamePlaces[] = {
    {L"SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ComputerName", L"ComputerName"},
    {L"SYSTEM\\ControlSet001\\Control\\ComputerName\\ComputerName", L"ComputerName"},
    {L"SYSTEM\\ControlSet001\\Services\\Tcpip\\Parameters", L"NV Hostname"},
    {L"SYSTEM\\ControlSet001\\Services\\Tcpip\\Parameters", L"Hostname"},
    {L"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters", L"NV Hostname"},
    {L"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters", L"Hostname"},
};

constexpr wchar_t kNoticeTitle[] = L"Tolvane提示";
constexpr wchar_t kQuerying[] = L"查询中...";

// The IP-location service reads query values in GBK (code page 936).
constexpr unsigned kServiceCodePage = 936;

// What a result box shows: a service's answer is a few short lines, and
// whatever else a page holds after its marker is left out, with a mark. At
// most some four screens of Text2, which fill in a few milliseconds.
constexpr TextBounds kResultBounds{16, 100};

// A completion handler's steps after reading the page: whatever fails
// (reported) leaves the piece empty, and the box always gets it.
std::wstring Piece(const std::wstring& body, const Markers& markers) {
    try {
        return ExtractPiece(body, markers, kResultBounds);
    } catch (...) {
        win::ReportCurrentException(L"Form1 query result");
        return {};
    }
}

// A control refilled out of sight, then drawn once. Shown, a list box or a
// multi-line box with scroll bars lays itself out and redraws its scroll bars
// at every item or text set (under Wine, Text9 takes ~17 ms for a listing
// shown, under 1 ms hidden). It is hidden and shown again without a repaint
// of what lies beneath (List1 under Text9), so nothing flickers: the screen
// keeps the old look until the one repaint of the new. A control with the
// keyboard focus is refilled in place, keeping the focus.
class RefilledOutOfSight {
public:
    explicit RefilledOutOfSight(const win::Control& control)
        : hwnd_(control.Visible() && !control.HasFocus() ? control.hwnd() : nullptr) {
        if (hwnd_) ::SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, kQuiet | SWP_HIDEWINDOW);
    }
    ~RefilledOutOfSight() {
        if (!hwnd_) return;
        ::SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, kQuiet | SWP_SHOWWINDOW);
        ::RedrawWindow(hwnd_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE);
    }
    RefilledOutOfSight(const RefilledOutOfSight&) = delete;
    RefilledOutOfSight& operator=(const RefilledOutOfSight&) = delete;

    // Whether the control was taken out of sight (else it is refilled in place).
    bool OutOfSight() const { return hwnd_ != nullptr; }

private:
    static constexpr UINT kQuiet = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW;
    HWND hwnd_;
};

// A multi-line box's text set in one go and drawn once. The same text again
// changes nothing but what setting it also does: the caret goes back to the
// start, and the box shows the start. A screen reader does not hear what a
// box out of sight tells of its new value: the box tells it again once it
// shows.
void SetTextDrawnOnce(win::Control& box, const std::wstring& text) {
    if (box.Text() == text) {
        ::SendMessageW(box.hwnd(), EM_SETSEL, 0, 0);
        ::SendMessageW(box.hwnd(), EM_SCROLLCARET, 0, 0);
        return;
    }
    bool outOfSight = false;
    {
        const RefilledOutOfSight once(box);
        outOfSight = once.OutOfSight();
        box.SetText(text);
    }
    if (outOfSight) ::NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, box.hwnd(), OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace

Services Services::FromBuild() {
    Services services{kBuildIpService, kBuildMobileService, kBuildIpServiceDomain, {}};
    if (services.ipServiceDomain.empty()) services.ipServiceDomain = HostOf(services.ipService);
    return services;
}

Form1::Form1() : Form1(Services::FromBuild()) {}

Form1::Form1(Services services)
    : services_(std::move(services)),
      queryPageHeading_(QueryPageHeading(services_.ipServiceDomain)),
      WebBrowser1(services_.limits),
      WebBrowser2(services_.limits),
      WebBrowser3(services_.limits),
      WebBrowser5(services_.limits) {
    WebBrowser1.SetOnNavigateComplete([this] { WebBrowser1_NavigateComplete2(); });
    WebBrowser2.SetOnNavigateComplete([this] { WebBrowser2_NavigateComplete2(); });
    WebBrowser3.SetOnNavigateComplete([this] { WebBrowser3_NavigateComplete2(); });
    WebBrowser5.SetOnNavigateComplete([this] { WebBrowser5_NavigateComplete2(); });
}

Form1::~Form1() { Destroy(); }

bool Form1::Create() {
    const Design design{
        .className = L"TolvaneForm1",
        .caption = L"TolvaneIP查询器",
        .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
        .exStyle = WS_EX_CONTROLPARENT,
        .clientWidth = 4815,
        .clientHeight = 6195,
        .icon = ::LoadIconW(win::Instance(), MAKEINTRESOURCEW(IDI_APP)),
        .fonts = {win::DefaultFont(), {.face = L"宋体", .points = 10.5, .charset = GB2312_CHARSET},
                  {.face = L"宋体", .points = 12, .charset = GB2312_CHARSET}},
    };
    constexpr DWORD kFirstOfGroup = WS_GROUP | WS_TABSTOP;
    constexpr DWORD kBothScrollBars = WS_VSCROLL | WS_HSCROLL | ES_AUTOHSCROLL;
    constexpr COLORREF kDarkRed = RGB(128, 0, 0), kBlue = RGB(0, 0, 255), kBlack = RGB(0, 0, 0);

    // Within a page, earlier rows lie in front: Text9 covers List1. A box is
    // read out by the label in the row before it, else by its own name.
    // clang-format off
    std::vector<win::ControlDef> controls = {
        {&Option1,  Kind::PageButton,    0,    0, 1335,  375, L"本机IP信息",     nullptr, {.style = kFirstOfGroup}},
        {&Option2,  Kind::PageButton, 1320,    0, 1575,  375, L"域名及IP所在地"},
        {&Option4,  Kind::PageButton, 2880,    0, 1455,  375, L"手机号码归属地"},

        {&Frame2,   Kind::Page,          0,  360, 4815, 4455},
        {&Label2,   Kind::Label,       120,  360,    0,    0, L"外网IP",          &Frame2},
        {&Text4,    Kind::TextBox,     720,  240, 2295,  315, L"",                &Frame2, {.font = kSong105, .textColor = kDarkRed}},
        {&Command4, Kind::Button,     3240,  240, 1335,  375, L"查询",            &Frame2},
        {&Text5,    Kind::TextBox,     120,  680, 4455,  270, L"IP所在地",        &Frame2, {.textColor = kBlue, .name = L"IP所在地"}},
        {&Label5,   Kind::Label,       120, 1125,    0,    0, L"计算机所有IP信息", &Frame2},
        {&Option5,  Kind::Option,     1680, 1125, 1215,  180, L"显示方式1",       &Frame2, {.style = kFirstOfGroup}},
        {&Option6,  Kind::Option,     3000, 1125, 1335,  180, L"显示方式2",       &Frame2},
        {&Text9,    Kind::TextArea,    120, 1365, 4455, 2535, L"",                &Frame2, {.textColor = kBlack, .style = kBothScrollBars, .label = &Label5}},
        {&List1,    Kind::ListBox,     120, 1365, 4455, 2550, L"",                &Frame2, {.label = &Label5}},
        {&Command2, Kind::Button,     2040, 3960, 2535,  375, L"查看cmd ipconfig 信息", &Frame2},

        {&Frame1,   Kind::Page,       5400, 1800, 4815, 4455, L"",                nullptr, {.hidden = true}},
        {&Label1,   Kind::Label,       120,  240,    0,    0, L"请在下面文本框输入域名或IP地址", &Frame1},
        {&Text3,    Kind::TextBox,     120,  600, 3495,  375, L"www.example.com", &Frame1, {.font = kSong12}},
        {&Command1, Kind::Button,     3720,  600,  975,  375, L"查询",            &Frame1},
        {&Label3,   Kind::Label,       120, 1080,    0,    0, L"IP所在地信息",    &Frame1},
        {&Text2,    Kind::TextArea,    120, 1320, 4575, 2535, L"IP信息\r\n",      &Frame1, {.style = WS_VSCROLL}},

        {&Frame4,   Kind::Page,       6120, 3480, 4815, 4455, L"",                nullptr, {.hidden = true}},
        {&Label4,   Kind::Label,       240,  240,    0,    0, L"请输入手机号",    &Frame4},
        {&Label6,   Kind::Label,      1440,  240,    0,    0, L"....",            &Frame4},
        {&Text6,    Kind::TextBox,     240,  480, 2535,  375, L"",                &Frame4, {.font = kSong12, .label = &Label4}},
        {&Command6, Kind::Button,     2880,  480, 1335,  375, L"查询",            &Frame4},
        {&Text7,    Kind::TextArea,    240, 1080, 3975, 2415, L"信息\r\n",        &Frame4, {.style = WS_VSCROLL, .name = L"归属地信息"}},

        {&Label7,   Kind::Label,       120, 5000,    0,    0, L"计算机名"},
        {&Text1,    Kind::TextBox,     960, 4920, 1095,  270, L""},
        {&Command5, Kind::Button,     2520, 4920, 1935,  255, L"修改计算机名"},
        {&Label8,   Kind::Label,       120, 5350,    0,    0, L"操作系统"},
        {&Text8,    Kind::TextBox,     960, 5280, 3495,  270, L""},
        {&Command7, Kind::Button,      240, 5760,  975,  375, L"退出"},
        {&Command3, Kind::Button,     3600, 5760,  975,  375, L"关于"},
    };
    // clang-format on
    if (!CreateForm(design, std::move(controls), nullptr)) return false;
    Option1.SetChecked(true);
    Option5.SetChecked(true);
    Form_Load();
    return true;
}

void Form1::Form_Load() {
    ShowComputerName();
    ShowOSVersion();
    // The pages are designed apart; from now on all three lie at Frame2's place.
    const int left = Frame2.Left();
    const int top = Frame2.Top();
    Frame1.SetLeft(left);
    Frame4.SetLeft(left);
    Frame1.SetTop(top);
    Frame4.SetTop(top);
}

// --- Page switching ---------------------------------------------------------

void Form1::Option1_Click() {
    if (!Option1.Checked()) return;
    Frame2.SetVisible(true);
    Frame1.SetVisible(false);
    Frame4.SetVisible(false);
}

void Form1::Option2_Click() {
    if (!Option2.Checked()) return;
    Frame1.SetVisible(true);
    Frame2.SetVisible(false);
    Frame4.SetVisible(false);
}

void Form1::Option4_Click() {
    if (!Option4.Checked()) return;
    Frame4.SetVisible(true);
    Frame2.SetVisible(false);
    Frame1.SetVisible(false);
}

void Form1::Option5_Click() {
    if (!Option5.Checked()) return;
    // A listing that came while it was out of sight is filled in before it shows.
    if (text9Behind_) FillText9();
    List1.SetVisible(false);
    Text9.SetVisible(true);
}

void Form1::Option6_Click() {
    if (!Option6.Checked()) return;
    if (list1Behind_) FillList1();
    List1.SetVisible(true);
    Text9.SetVisible(false);
}

// --- Queries ----------------------------------------------------------------

void Form1::Text3_KeyPress(wchar_t& key) {
    if (key == L'\r') Command1_Click();
}

void Form1::Text6_KeyPress(wchar_t& key) {
    if (key == L'\r') Command6_Click();
}

void Form1::Command1_Click() {
    Text2.SetText(kQuerying);
    // The typed text goes in as one query value, percent-encoded in GBK.
    WebBrowser1.Navigate(DomainQueryAddress(services_.ipService, win::ToCodePage(Text3.Text(), kServiceCodePage).bytes));
}

void Form1::Command4_Click() {
    Text4.SetText(kQuerying);
    Text5.SetText(kQuerying);
    WebBrowser2.Navigate(PublicIpAddress(services_.ipService));
    WebBrowser3.Navigate(PublicIpLocationAddress(services_.ipService));
    GetMyIP();
}

void Form1::Command6_Click() {
    const std::wstring typed = Text6.Text();
    if (typed.empty()) {
        Label6.SetText(L"您还没输入手机号码...");
        return;
    }
    const std::optional<std::wstring> number = NormaliseMobileNumber(typed);
    if (!number) {
        // Too large to be read as a number at all: nothing to ask the service.
        Label6.SetText(L"号码太长，请检查后重新输入...");
        return;
    }
    Text7.SetText(kQuerying);
    WebBrowser5.Navigate(MobileQueryAddress(services_.mobileService, *number));
    Label6.SetText(L"...");
}

void Form1::WebBrowser1_NavigateComplete2() {
    Text2.SetText(Piece(WebBrowser1.BodyText(), {kResultFooter, queryPageHeading_, true}));
}

void Form1::WebBrowser2_NavigateComplete2() {
    WebBrowser2.Refresh();
    Text4.SetText(Piece(WebBrowser2.BodyText(), kPublicIpMarkers));
}

void Form1::WebBrowser3_NavigateComplete2() { Text5.SetText(Piece(WebBrowser3.BodyText(), kLocationMarkers)); }

void Form1::WebBrowser5_NavigateComplete2() { Text7.SetText(Piece(WebBrowser5.BodyText(), kMobileMarkers)); }

// --- Adapter listing --------------------------------------------------------

void Form1::GetMyIP() {
    // WMI may take seconds (the first query after boot, say): the window
    // goes on meanwhile, and a second click joins the listing under way
    // rather than mixing two.
    adapterQuery_.Start([this](AdapterQueryResult result) { ShowListing(result); });
}

void Form1::ShowListing(const AdapterQueryResult& result) {
    if (!hwnd()) return;  // the program ended while WMI was asked
    listing_ = ListingItems(result.adapters);
    list1Behind_ = text9Behind_ = true;
    // The view on show first, the other in a step of its own once the
    // messages queued meanwhile are handled: filling a view costs a few
    // milliseconds under Wine, and no one message holds the window for both.
    if (Text9.Visible()) {
        FillText9();
    } else {
        FillList1();
    }
    RunLater([this] {
        if (list1Behind_) FillList1();
        if (text9Behind_) FillText9();
    });
    if (!result.complete) {
        win::ShowMessageBox(hwnd(), L"无法读取本机网卡信息（WMI 查询失败），列表可能不完整。", kNoticeTitle,
                            MB_OK | MB_ICONEXCLAMATION);
    }
}

void Form1::FillList1() {
    list1Behind_ = false;
    const auto fill = [&] {
        List1.ClearList();
        // Room for every item at once, rather than as each one comes.
        size_t characters = 0;
        for (const std::wstring& item : listing_) characters += item.size() + 1;
        ::SendMessageW(List1.hwnd(), LB_INITSTORAGE, listing_.size(), characters * sizeof(wchar_t));
        for (const std::wstring& item : listing_) List1.AddItem(item);
    };
    if (Option6.Checked()) {
        const RefilledOutOfSight once(List1);
        fill();
        return;
    }
    // Under Text9 (or hidden), nothing of the list shows: it is filled
    // without drawing, and nothing of it waits to be drawn.
    ::SendMessageW(List1.hwnd(), WM_SETREDRAW, FALSE, 0);
    fill();
    ::SendMessageW(List1.hwnd(), WM_SETREDRAW, TRUE, 0);
    ::ValidateRect(List1.hwnd(), nullptr);
}

void Form1::FillText9() {
    text9Behind_ = false;
    // Text9 holds List1's items, each followed by CR LF, set in one go.
    SetTextDrawnOnce(Text9, ListingText(listing_));
}

void Form1::List1_MouseMove() {
    const int selected = List1.ListIndex();
    SetTooltip(List1, selected < 0 ? std::wstring() : List1.ListItem(selected));
}

// --- Side windows and the end -------------------------------------------------

Form2* Form1::Viewer() const { return viewer_.get(); }
GuanYu1* Form1::AboutBox() const { return about_.get(); }

void Form1::Command2_Click() { viewer_.Show(hwnd()); }

void Form1::Command3_Click() { about_.Show(hwnd()); }

void Form1::Command7_Click() { win::EndProgram(); }

// --- Computer name and operating system -------------------------------------

void Form1::ShowComputerName() {
    Text1.SetText(Module1::AsText(Module1::ReadRegistryValue(HKEY_LOCAL_MACHINE, kComputerNameKey, L"ComputerName")));
}

void Form1::ShowOSVersion() {
    const auto read = [](const wchar_t* name) {
        return Module1::AsText(Module1::ReadRegistryValue(HKEY_LOCAL_MACHINE, kVersionKey, name));
    };
    const std::wstring product = read(L"ProductName");
    const std::wstring version = read(L"CurrentVersion");
    const std::wstring build = read(L"CurrentBuildNumber");
    Text8.SetText(ComposeOsLine(product, version, build));
}

void Form1::Command5_Click() {
    const std::wstring name = Text1.Text();
    if (const NameProblem problem = CheckComputerName(name); problem != NameProblem::None) {
        win::ShowMessageBox(hwnd(), ExplainNameProblem(problem), kNoticeTitle, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const int answer = win::ShowMessageBox(hwnd(), L"是否要修改计算机名为:" + name, L"Tolvane提示！",
                                           MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1);
    if (answer != IDYES) return;

    const std::vector<std::wstring> failed = RenameComputer();
    if (failed.empty()) {
        win::ShowMessageBox(hwnd(), L"修改成功，自己等下重启计算机就可以显示！", kNoticeTitle,
                            MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    std::wstring message = L"修改没有完成，下面这些位置写不进去：\r\n";
    for (const std::wstring& place : failed) message += L"    HKEY_LOCAL_MACHINE\\" + place + L"\r\n";
    message += L"修改计算机名需要管理员权限，请右键点本程序，选“以管理员身份运行”后再试。";
    win::ShowMessageBox(hwnd(), message, kNoticeTitle, MB_OK | MB_ICONERROR);
}

std::vector<std::wstring> Form1::RenameComputer() {
    std::vector<std::wstring> failed;
    for (const NamePlace& place : kNamePlaces) {
        const LONG result = Module1::WriteRegistryValue(HKEY_LOCAL_MACHINE, place.key, place.value, Text1.Text(), REG_SZ);
        if (result != ERROR_SUCCESS) failed.push_back(std::wstring(place.key) + L"\\" + place.value);
    }
    return failed;
}

// --- Events -------------------------------------------------------------------

void Form1::OnClick(win::Control& from) {
    if (from == Option1) Option1_Click();
    else if (from == Option2) Option2_Click();
    else if (from == Option4) Option4_Click();
    else if (from == Option5) Option5_Click();
    else if (from == Option6) Option6_Click();
    else if (from == Command1) Command1_Click();
    else if (from == Command2) Command2_Click();
    else if (from == Command3) Command3_Click();
    else if (from == Command4) Command4_Click();
    else if (from == Command5) Command5_Click();
    else if (from == Command6) Command6_Click();
    else if (from == Command7) Command7_Click();
}

void Form1::OnMouseMove(win::Control& from, win::MouseArgs&) {
    if (from == List1) List1_MouseMove();
}

void Form1::OnKeyPress(win::Control& from, wchar_t& key) {
    if (from == Text3) Text3_KeyPress(key);
    else if (from == Text6) Text6_KeyPress(key);
}

LRESULT Form1::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) {
        // The program lives as long as its main window.
        ::PostQuitMessage(0);
        return 0;
    }
    return Form::HandleMessage(msg, wParam, lParam);
}

}  // namespace tolvane
