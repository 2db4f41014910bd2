#include "about/GuanYu1.h"

#include <windowsx.h>

#include <iterator>
#include <string>

#include "win/app.h"

namespace tolvane {
namespace {

using win::Kind;

enum Font { kForm = 0, kHeading = 1, kLink = 2 };

constexpr COLORREF kPanel = RGB(192, 192, 255);

// The title strip and the frame around the body; the box takes their size at load.
constexpr RECT kShape1{0, 0, 4575, 255};
constexpr RECT kShape2{0, 240, 4575, 240 + 4560};

struct Line {
    int x1, y1, x2, y2;
    COLORREF color;
};
constexpr Line kLines[] = {
    {120, 690, 4440, 690, RGB(255, 255, 255)},  // Line3
    {120, 3720, 3960, 3720, RGB(0, 0, 0)},      // Line1
    {120, 4200, 4440, 4200, RGB(255, 255, 255)},  // Line2
};

constexpr wchar_t kFeatures[] =
    L"功能简介：\r\n"
    L"2.0能查询自己计算机外网IP地址，IP所在地，还可\r\n"
    L"以查看网卡所有IP信息，也有 查看cmd ipconfig 信\r\n"
    L"息的快捷按钮，方便快捷，还可以查看其他IP或者域\r\n"
    L"名的所在地，新增手机号码归属地查询！还增加可修改计算机名字的小功能！\r\n";

// The maker's block.
constexpr wchar_t kMotto[] = L"小工具，用心做";
// Two lines and three lines: what the boxes show whole, also in the taller
// faces that stand in for 宋体 where it is missing.
constexpr wchar_t kContact[] =
    L"出品：Tolvane工作室  www.tolvane.example\r\n"
    L"邮箱：support@tolvane.example";
constexpr wchar_t kNotice[] =
    L"本软件为免费软件，欢迎个人使用和转发。未经Tolvane工作室书面同意，"
    L"不得修改、反编译或用于商业用途。";
constexpr wchar_t kRights[] = L"Copyright (C) Tolvane工作室  保留所有权利";
constexpr wchar_t kRightsTip[] = L"本软件的著作权归Tolvane工作室所有";

// A look with the name a screen reader calls the box by.
win::Look Named(win::Look look, const wchar_t* name) {
    look.name = name;
    return look;
}

struct Link {
    const wchar_t* caption;
    const wchar_t* address;
};
constexpr Link kLinks[] = {
    {L"Tolvane主页", L"https://www.tolvane.example/"},
    {L"软件下载", L"https://www.tolvane.example/download/"},
    {L"留言反馈", L"https://www.tolvane.example/feedback/"},
};

}  // namespace

const wchar_t* GuanYu1::PageOf(int linkIndex) {
    if (linkIndex < 0 || static_cast<size_t>(linkIndex) >= std::size(kLinks)) return L"";
    return kLinks[linkIndex].address;
}

bool GuanYu1::Create(HWND owner) {
    const win::FontSpec heading{.face = L"宋体", .points = 12, .bold = true, .charset = GB2312_CHARSET};
    const win::FontSpec link{.face = L"宋体", .points = 9, .underline = true, .charset = GB2312_CHARSET};
    const Design design{
        .className = L"TolvaneGuanYu1",
        .caption = L"关于",
        .style = WS_POPUP,
        .exStyle = WS_EX_CONTROLPARENT,
        .clientWidth = 6570,  // the design size; load gives the box its own
        .clientHeight = 5340,
        .centred = false,
        .background = kPanel,
        .fonts = {win::DefaultFont(), heading, link},
    };
    const win::Look linkLook{.font = kLink, .textColor = RGB(0, 0, 192), .transparent = true, .handPointer = true,
                             .tooltip = L"点击打开网页"};
    const win::Look boxLook{.backColor = kPanel, .style = ES_READONLY};

    // Earlier rows lie in front: Label1 over its shadow Label11.
    // clang-format off
    std::vector<win::ControlDef> controls = {
        {&Label1,  Kind::Label,     120,  360, 1530, 240, L"Tolvane系列软件", nullptr, {.font = kHeading, .textColor = RGB(255, 255, 128), .transparent = true}},
        {&Label11, Kind::Label,     135,  390, 1530, 240, L"Tolvane系列软件", nullptr, {.font = kHeading, .textColor = RGB(0, 0, 0), .transparent = true}},
        {&Label12, Kind::Label,    2280,  480, 2160, 180, kMotto,             nullptr, {.textColor = RGB(0, 0, 255), .backColor = RGB(255, 255, 0)}},
        {&Label2,  Kind::Label,     120,  720, 1080, 180, L"TolvaneIP查询器", nullptr, {.textColor = RGB(192, 0, 0), .transparent = true}},
        {&Label10, Kind::Label,    1680,  720,  810, 180, L"版本(2.0)",       nullptr, {.textColor = RGB(192, 0, 192), .transparent = true}},
        {&Text3,   Kind::TextArea,  120, 1000, 4215, 615, kFeatures,          nullptr, Named(boxLook, L"功能简介")},
        {&Text1,   Kind::TextArea,  120, 1650, 4215, 615, kContact,           nullptr, Named(boxLook, L"联系方式")},
        {&Text2,   Kind::TextArea,  120, 2280, 4215, 855, kNotice,            nullptr, Named(boxLook, L"使用声明")},
        {&Label4,  Kind::Label,     120, 3240, 1170, 180, kLinks[0].caption,  nullptr, linkLook},
        {&Label8,  Kind::Label,    1440, 3240, 1080, 180, kLinks[1].caption,  nullptr, linkLook},
        {&Label7,  Kind::Label,    2760, 3240, 1080, 180, kLinks[2].caption,  nullptr, linkLook},
        {&Label9,  Kind::Label,     120, 3840, 3480, 240, kRights,            nullptr, {.backColor = RGB(128, 128, 255), .style = WS_BORDER, .tooltip = kRightsTip}},
        {&Label3,  Kind::BoxLabel, 3720, 4440,  495, 255, L"确定",            nullptr, {.textColor = RGB(255, 0, 0), .transparent = true, .style = WS_BORDER, .handPointer = true, .tooltip = L"点击关闭当前窗口"}},
    };
    // clang-format on
    if (!CreateForm(design, std::move(controls), owner)) return false;
    Form_Load();
    return true;
}

void GuanYu1::Form_Load() {
    // The box is exactly as wide as its title strip and as high as strip and body.
    SetClientSize(kShape1.right - kShape1.left,
                  (kShape2.bottom - kShape2.top) + (kShape1.bottom - kShape1.top));
}

void GuanYu1::OnPaint(HDC dc) {
    const auto px = [this](LONG twips) { return Px(static_cast<int>(twips)); };
    // Shape1: the filled title strip with the default (black) border.
    {
        win::UniqueBrush fill(::CreateSolidBrush(RGB(128, 128, 255)));
        win::Select brush(dc, fill.get());
        win::Select pen(dc, ::GetStockObject(BLACK_PEN));
        ::Rectangle(dc, px(kShape1.left), px(kShape1.top), px(kShape1.right), px(kShape1.bottom));
    }
    // Shape2: the outline around the body.
    {
        win::Select brush(dc, ::GetStockObject(NULL_BRUSH));
        win::Select pen(dc, ::GetStockObject(BLACK_PEN));
        ::Rectangle(dc, px(kShape2.left), px(kShape2.top), px(kShape2.right), px(kShape2.bottom));
    }
    for (const Line& line : kLines) {
        win::UniquePen color(::CreatePen(PS_SOLID, 1, line.color));
        win::Select pen(dc, color.get());
        ::MoveToEx(dc, px(line.x1), px(line.y1), nullptr);
        ::LineTo(dc, px(line.x2), px(line.y2));
    }
}

void GuanYu1::Form_MouseDown(WPARAM buttons, POINT at) {
    if (!(buttons & MK_LBUTTON)) return;
    DragStartX = Twips(at.x);
    DragStartY = Twips(at.y);
}

void GuanYu1::Form_MouseMove(WPARAM buttons, POINT at) {
    if (!(buttons & MK_LBUTTON)) return;
    // Only a press on the box itself drags it: one on a label, then moved
    // onto the free surface, is no drag.
    if (::GetCapture() != hwnd()) return;
    RECT rect{};
    ::GetWindowRect(hwnd(), &rect);
    // The point that was pressed stays under the pointer.
    const int left = rect.left + Px(Twips(at.x) - DragStartX);
    const int top = rect.top + Px(Twips(at.y) - DragStartY);
    ::SetWindowPos(hwnd(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void GuanYu1::Label3_Click() { ::DestroyWindow(hwnd()); }

void GuanYu1::OpenPage(const wchar_t* address) {
    const std::wstring explorer = win::WindowsFolder() + L"\\explorer.exe";
    win::StartProcess(explorer, std::wstring(L"explorer.exe ") + address, SW_SHOWMINIMIZED);
}

// A label is clicked by a press and a release over it: sliding off before
// the release cancels.
void GuanYu1::OnClick(win::Control& from) {
    if (from == Label3) Label3_Click();
    else if (from == Label4) OpenPage(PageOf(0));
    else if (from == Label8) OpenPage(PageOf(1));
    else if (from == Label7) OpenPage(PageOf(2));
}

LRESULT GuanYu1::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    case WM_LBUTTONDBLCLK:  // the second press of a quick double press
    case WM_LBUTTONDOWN:
        // Keep the pointer while dragging, even when it outruns the box.
        ::SetCapture(hwnd());
        [[fallthrough]];
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        Form_MouseDown(wParam, at);
        return 0;
    case WM_LBUTTONUP:
        ::ReleaseCapture();
        return 0;
    case WM_MOUSEMOVE:
        Form_MouseMove(wParam, at);
        return 0;
    default:
        return Form::HandleMessage(msg, wParam, lParam);
    }
}

}  // namespace tolvane
