// The main window: three pages chosen by the buttons along its top edge
// ("本机IP信息", "域名及IP所在地", "手机号码归属地") and, below them, the strip with
// the computer name, the operating-system line, "关于" and "退出".
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "adapters/Adapters.h"
#include "webpage/PageLoader.h"
#include "win/app.h"
#include "win/form.h"

namespace tolvane {

class Form2;
class GuanYu1;

// Where the queries go: the build's settings (TOLVANE_IP_SERVICE,
// TOLVANE_MOBILE_SERVICE, TOLVANE_IP_SERVICE_DOMAIN), or a local stand-in
// that a test gives the window.
struct Services {
    std::wstring ipService;        // scheme, host and optional port, no trailing slash
    std::wstring mobileService;
    std::wstring ipServiceDomain;  // the domain in the IP service's page heading
    LoadLimits limits;

    static Services FromBuild();
};

class Form1 : public win::Form {
public:
    Form1();
    explicit Form1(Services services);
    ~Form1() override;

    // Creates the window and runs its load steps; the window stays hidden
    // until Show().
    bool Create();

    // Bottom strip.
    win::Control Option1, Option2, Option4;
    win::Control Frame2, Frame1, Frame4;
    win::Control Label7, Text1, Command5, Label8, Text8, Command7, Command3;
    // Page "本机IP信息".
    win::Control Label2, Text4, Command4, Text5, Label5, Option5, Option6, Text9, List1, Command2;
    // Page "域名及IP所在地".
    win::Control Label1, Text3, Command1, Label3, Text2;
    // Page "手机号码归属地".
    win::Control Label4, Label6, Text6, Command6, Text7;

    // Registry steps of the bottom strip.
    void ShowComputerName();
    void ShowOSVersion();
    // Writes Text1 to the six places of the computer name; returns the places
    // that could not be written, as "key\value" lines.
    std::vector<std::wstring> RenameComputer();

    // The adapter listing into List1 and Text9. Returns at once: WMI is
    // asked on another thread, and both boxes are filled when it answers,
    // the one on show first. A call while WMI is asked joins that listing
    // (its answer fills them).
    void GetMyIP();
    bool ListingUnderWay() const { return adapterQuery_.Running(); }
    // A view still to be filled with WMI's last answer (the one out of sight,
    // in a step of its own).
    bool ListingViewBehind() const { return list1Behind_ || text9Behind_; }

    // The side windows, when open.
    Form2* Viewer() const;
    GuanYu1* AboutBox() const;

private:
    void Form_Load();
    void Option1_Click();
    void Option2_Click();
    void Option4_Click();
    void Option5_Click();
    void Option6_Click();
    void Text3_KeyPress(wchar_t& key);
    void Text6_KeyPress(wchar_t& key);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void List1_MouseMove();
    void WebBrowser1_NavigateComplete2();
    void WebBrowser2_NavigateComplete2();
    void WebBrowser3_NavigateComplete2();
    void WebBrowser5_NavigateComplete2();
    void ShowListing(const AdapterQueryResult& result);
    void FillList1();
    void FillText9();

    void OnClick(win::Control& from) override;
    void OnKeyPress(win::Control& from, wchar_t& key) override;
    void OnMouseMove(win::Control& from, win::MouseArgs& args) override;
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    win::OwnedWindow<Form2> viewer_;
    win::OwnedWindow<GuanYu1> about_;
    const Services services_;
    const std::wstring queryPageHeading_;
    AdapterQueryInBackground adapterQuery_;
    // The listing's items as WMI last gave them, and the views that do not
    // show them yet.
    std::vector<std::wstring> listing_;
    bool list1Behind_ = false, text9Behind_ = false;

public:
    // The hidden page loaders of the queries (the last members: they go
    // first, before the boxes their handlers write to).
    PageLoader WebBrowser1, WebBrowser2, WebBrowser3, WebBrowser5;
};

}  // namespace tolvane
