/*
 * Runs the page that lists the senders the loop has heard and pictures one of them. A timer
 * refreshes the whole page from sendersHeard, while the loop's change callback and a click in the
 * list redraw only the picture. List row n shows sendersHeard[n], so selection, callback and view
 * share one index. Two flags, for the quiet advice and the phone row, decide the layout, which is
 * redone only when one of them flips. createHandheldsPage and appendPhonePageCode must both have
 * run before the page is shown, because the controls are used without null checks.
 */
#include "app/handhelds_page.h"

#include <commctrl.h>

#include <cstdio>
#include <iterator>

#include "app/layout.h"
#include "app/main_window.h"
#include "config/settings.h"
#include "core/address_policy.h"
#include "core/main_loop.h"
#include "core/web_link.h"
#include "gui/dpi.h"
#include "net/local_addresses.h"

namespace VTR {

GUI::Label* listeningLabel = nullptr;
GUI::ListView* sendersListView = nullptr;
HandheldPicture* handheldPicture = nullptr;
GUI::Label* phonePageLabel = nullptr;
GUI::Button* newCodeButton = nullptr;
GUI::QrPicture* phonePageCode = nullptr;

namespace {

constexpr UINT_PTR refreshTimer = 0x4848;
constexpr UINT refreshMilliseconds = 1000;
constexpr int pageWidth = 460;
constexpr int lineHeight = 16;
constexpr int sendersTop = 30;
constexpr int sendersHeight = 84;
// The rows of the listening line while the port has heard nothing: with the advice, wrapped.
constexpr int quietRows = 3;
constexpr std::size_t tipLength = 63;
// The phone page's row, while the web server listens: its line and the New code button.
constexpr int phoneRowHeight = 22;
constexpr int newCodeWidth = 80;
constexpr int pictureTop = 118;
constexpr int pictureHeight = 168;
// Under the picture: a version 3 code at 4 pixels a module with its quiet zone, and its line.
constexpr int codeTop = pictureTop + pictureHeight + 6;
constexpr int codeHeight = 170;
// What the window must gain for the code: 292 + 170 - 286 = 176, which is the gap of 6 and the
// code's height.
constexpr int codeGrowth = codeTop + codeHeight - (pictureTop + pictureHeight);

// The phone row, the change callback and the timer all depend on this; showHandheldsPage sets it
// and resetHandheldsPage clears it.
bool pageShown = false;
bool listeningLineQuiet = false;  // the line has its rows of advice
bool phoneRowShown = false;
std::uint16_t tipPort = 0;  // the port the tray tip names; 0 before the first tip

std::string endpointText(std::uint32_t address, std::uint16_t port) {
    return addressText(address) + " port " + std::to_string(port);
}

// Cuts off instead of rounding: 9990 ms gives 99 tenths and "9.9 s", and from 10000 ms on only
// whole seconds are shown.
std::string sinceText(std::int64_t milliseconds) {
    if (milliseconds < 10000) {
        const std::int64_t tenths = milliseconds / 100;
        return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
    }
    return std::to_string(milliseconds / 1000) + " s";
}

std::string statusText(const HeardSender& heard) {
    if (heard.allowed) {
        return "allowed";
    }
    // The count is looked up by address without the port, so two refused senders at one address
    // show the same number.
    return "refused (" + std::to_string(refusedSenders.datagramsFrom(heard.sender.address)) + ")";
}

// The row the picture follows: the selected one, else the allowed sender heard last.
int pictureRow() {
    const int selected = sendersListView->getSelection();
    if (selected >= 0) {
        return selected;
    }
    // Row 0 is the answer even when the list is empty or no sender is allowed; viewOf turns such a
    // row into a view with no handheld present.
    int latest = 0;
    for (std::size_t row = 0; row < sendersHeard.size(); ++row) {
        const HeardSender& heard = sendersHeard[row];
        const HeardSender& best = sendersHeard[static_cast<std::size_t>(latest)];
        // An allowed sender beats a refused one however old it is, and among allowed ones the
        // later wins. With row 0 refused at 900, row 1 allowed at 500 and row 2 allowed at 700,
        // the result is row 2; on a tie the earlier row stays.
        if (heard.allowed && (!best.allowed || heard.lastHeard > best.lastHeard)) {
            latest = static_cast<int>(row);
        }
    }
    return latest;
}

HandheldView viewOf(std::size_t row) {
    HandheldView view;
    if (row >= sendersHeard.size() || !sendersHeard[row].allowed) {
        return view;
    }
    const HeardSender& heard = sendersHeard[row];
    view.present = true;
    view.buttons = heard.buttons;
    view.touchX = heard.touchX;
    view.touchY = heard.touchY;
    // A profile with no client leaves the keys at 0, so the buttons are drawn without labels but
    // still light up.
    if (const auto& client = clientTable[heard.profileNumber]) {
        for (std::size_t button = 0; button < HandheldView::buttonCount; ++button) {
            view.keys[button] = client->getSlot(Slot::firstButton + button);
        }
    }
    return view;
}

void showPicture() {
    handheldPicture->show(viewOf(static_cast<std::size_t>(pictureRow())));
}

// The loop tells of a change; only the picture on a page that shows is redrawn.
void handheldChanged(std::size_t row) {
    if (pageShown && static_cast<int>(row) == pictureRow()) {
        showPicture();
    }
}

void CALLBACK refreshTick(HWND, UINT, UINT_PTR, DWORD) {
    refreshHandheldsPage();
}

void showPhonePageCode(bool show) {
    ShowWindow(phonePageCode->getWindowHandle(), show ? SW_SHOW : SW_HIDE);
    growWindow(show ? codeGrowth : 0);
}

// While the port has heard nothing since the loop said so, the line adds what may drop its
// datagrams, on rows that the senders list gives up.
void showListeningLine() {
    const std::uint16_t port = settings->getPort();
    const bool quiet = quietPort.isQuietAfterNotice();
    const std::vector<std::string> phonePage = webLink.pageAddresses();
    // createHandheldsPage leaves the phone controls out of handheldsGroup, so they are shown and
    // hidden by hand, and a refresh while the page is hidden must not bring them up.
    const bool phone = !phonePage.empty() && pageShown;
    // A tick that finds both states unchanged only renews the texts, so nothing is moved or
    // resized each second.
    if (quiet != listeningLineQuiet || phone != phoneRowShown) {
        listeningLineQuiet = quiet;
        phoneRowShown = phone;
        const int extra = quiet ? (quietRows - 1) * lineHeight : 0;
        const int phoneTop = layoutMargin + lineHeight + extra + 2;
        listeningLabel->setBounds(pageLeft, layoutMargin, pageWidth, lineHeight + extra);
        phonePageLabel->setBounds(pageLeft, phoneTop + 3, pageWidth - newCodeWidth - 10,
                                  lineHeight);
        newCodeButton->setBounds(pageLeft + pageWidth - newCodeWidth, phoneTop, newCodeWidth,
                                 phoneRowHeight - 2);
        // What the rows above take, the list loses, so its bottom edge stays at 114, just over the
        // picture at 118. With advice and phone row, below is 32 + 22 = 54: the list starts at 84
        // and is 30 high.
        const int below = extra + (phone ? phoneRowHeight : 0);
        sendersListView->setBounds(pageLeft, sendersTop + below, pageWidth, sendersHeight - below);
        ShowWindow(phonePageLabel->getWindowHandle(), phone ? SW_SHOW : SW_HIDE);
        ShowWindow(newCodeButton->getWindowHandle(), phone ? SW_SHOW : SW_HIDE);
        showPhonePageCode(phone);
    }
    // phone implies that there is at least one address, which front() needs.
    if (phone) {
        phonePageLabel->setText(phonePageText(phonePage));
        phonePageCode->showCode(phonePage.front());
    }
    if (quiet) {
        listeningLabel->setText(listeningText(localAddresses(), port) + "\n" +
                                quietPageAdvice(port));
    } else {
        listeningLabel->setText(listeningText(localAddresses(), port));
        listeningLabel->fitToText();
    }
}

}  // namespace

std::string quietPageAdvice(std::uint16_t port) {
    return "Nothing heard for " + std::to_string(QuietPort::quietLimitMs / 1000) +
           " s. A firewall may drop UDP on port " + std::to_string(port) + ": " +
           firewallAdvice(port);
}

std::string listeningText(const std::vector<std::uint32_t>& addresses, std::uint16_t port) {
    std::string text = "This PC:";
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        text += (i == 0 ? " " : ", ") + endpointText(addresses[i], port);
    }
    // Without addresses the port is still named: "This PC: no network; port 9501".
    return addresses.empty() ? text + " no network; port " + std::to_string(port) : text;
}

std::string trayTipText(const std::vector<std::uint32_t>& addresses, std::uint16_t port) {
    const std::string text = addresses.empty()
                                 ? "Vantrel - port " + std::to_string(port)
                                 : "Vantrel - " + endpointText(addresses.front(), port);
    return text.substr(0, tipLength);
}

void showTrayTip(std::uint16_t port) {
    // Reading the addresses is slow under Wine; the port is what changes.
    if (port != tipPort) {
        tipPort = port;
        trayIcon->setTip(trayTipText(localAddresses(), port));
    }
}

void createHandheldsPage() {
    listeningLabel = makeControl<GUI::Label>(listeningText(localAddresses(), settings->getPort()),
                                             pageLeft, layoutMargin, pageWidth, lineHeight);
    appendToWindow(listeningLabel);
    sendersListView =
        makeControl<GUI::ListView>("Address", pageLeft, sendersTop, pageWidth, sendersHeight);
    appendToWindow(sendersListView, sendersListViewFunction);
    sendersListView->setColumnHeader(true);
    int column = 1;
    // "Address" is column 0, so these are 1 to 5. The order must match the cells in
    // refreshHandheldsPage and the widths in fitHandheldsPage.
    for (const char* header : {"Port", "Profile", "Reports/s", "Last heard", "Status"}) {
        sendersListView->addColumn(header, column++);
    }
    fitHandheldsPage();
    handheldPicture = makeControl<HandheldPicture>(pageLeft, pictureTop, pageWidth, pictureHeight);
    appendToWindow(handheldPicture);
    // Shown by the listening line while the web server listens.
    phonePageLabel = makeControl<GUI::Label>("", pageLeft, 0, pageWidth, lineHeight);
    appendToWindow(phonePageLabel);
    newCodeButton = makeControl<GUI::Button>("New code", pageLeft, 0, newCodeWidth, 20);
    appendToWindow(newCodeButton, newCodeButtonFunction);
    // Hidden to match phoneRowShown, which starts false. The y of 0 given above is provisional:
    // showListeningLine sets the bounds before it shows the two.
    ShowWindow(phonePageLabel->getWindowHandle(), SW_HIDE);
    ShowWindow(newCodeButton->getWindowHandle(), SW_HIDE);
    handheldsGroup[0] = listeningLabel;
    handheldsGroup[1] = sendersListView;
    handheldsGroup[2] = handheldPicture;
    // Registered last, since the callback reads the list and draws the picture.
    setHandheldChangeSink(handheldChanged);
}

void appendPhonePageCode() {
    phonePageCode = makeControl<GUI::QrPicture>(pageLeft, codeTop, pageWidth, codeHeight);
    appendToWindow(phonePageCode);
    ShowWindow(phonePageCode->getWindowHandle(), SW_HIDE);
}

void fitHandheldsPage() {
    // The quiet line's rows are fixed; it wraps its text.
    if (!listeningLineQuiet) {
        listeningLabel->fitToText();
    }
    // Fixed widths: fitted to the headers, the cells' changing texts would make columns jump.
    int column = 0;
    // In column order, in unscaled units; together 440 of the page's width of 460.
    for (const int width : {115, 50, 50, 70, 75, 80}) {
        SendMessageA(sendersListView->getWindowHandle(), LVM_SETCOLUMNWIDTH,
                     static_cast<WPARAM>(column++), GUI::scaled(width));
    }
}

void showHandheldsPage(bool show) {
    showGroup(handheldsGroup, show);
    // A repeated call ends here, so it neither restarts the timer nor touches the phone row.
    if (show == pageShown) {
        return;
    }
    // Must be set before the refresh below, because showListeningLine shows the phone row only
    // while this is true.
    pageShown = show;
    if (!show) {
        ShowWindow(phonePageLabel->getWindowHandle(), SW_HIDE);
        ShowWindow(newCodeButton->getWindowHandle(), SW_HIDE);
        if (phoneRowShown) {
            showPhonePageCode(false);
        }
        // With the flag cleared, the next showing of the page counts as a change, which lays out
        // the phone row and shows it again.
        phoneRowShown = false;
    }
    if (show) {
        // Fills the page at once; the first tick comes only after a second.
        refreshHandheldsPage();
        SetTimer(mainWindow.getWindowHandle(), refreshTimer, refreshMilliseconds, refreshTick);
    } else {
        KillTimer(mainWindow.getWindowHandle(), refreshTimer);
    }
}

void refreshHandheldsPage() {
    showListeningLine();
    // Read once, so that the ages and rates of all rows refer to the same moment.
    const std::int64_t time = loopMilliseconds();
    for (std::size_t row = 0; row < sendersHeard.size(); ++row) {
        const HeardSender& heard = sendersHeard[row];
        const int item = static_cast<int>(row);
        // Rows are added here but not removed. With 2 items and 3 senders, row 2 is not below the
        // count and gets a new item, which the cells then fill.
        if (item >= static_cast<int>(
                        SendMessageA(sendersListView->getWindowHandle(), LVM_GETITEMCOUNT, 0, 0))) {
            sendersListView->addItem("");
        }
        const bool browser = heard.sender.link == SenderLink::webSocket;
        const std::string cells[] = {
            addressText(heard.sender.address) + (browser ? " browser" : ""),
            std::to_string(heard.sender.port),
            std::to_string(heard.profileNumber),
            std::to_string(SendersHeard::reportsPerSecond(heard, time)),
            sinceText(time - heard.lastHeard),
            statusText(heard),
        };
        // The address cell is rewritten as well, which fills the empty text of a row just added.
        for (int column = 0; column < static_cast<int>(std::size(cells)); ++column) {
            sendersListView->setItemText(cells[column], item, column);
        }
    }
    // With nothing selected, a newer lastHeard can move the picture to another row, so the row is
    // chosen again on each refresh.
    showPicture();
}

std::string phonePageText(const std::vector<std::string>& addresses) {
    return addresses.empty() ? "" : "Phone page: " + addresses.front();
}

void newCodeButtonFunction(HWND, UINT, WPARAM, LPARAM) {
    std::printf("newCodeButtonFunction()\n");
    webLink.makeNewPairingCode();
    // Shows the new code now instead of at the next tick.
    refreshHandheldsPage();
}

void sendersListViewFunction(HWND, UINT, WPARAM, LPARAM) {
    std::printf("sendersListViewFunction()\n");
    showPicture();
}

void resetHandheldsPage() {
    // The timer goes first: a later tick would use the control pointers that are set to null
    // below.
    if (pageShown) {
        KillTimer(mainWindow.getWindowHandle(), refreshTimer);
    }
    pageShown = false;
    listeningLineQuiet = false;
    phoneRowShown = false;
    tipPort = 0;
    // Takes the callback back from the loop, since the list and picture it uses are given up here.
    // The controls themselves are not deleted, only their pointers cleared.
    setHandheldChangeSink(nullptr);
    listeningLabel = nullptr;
    sendersListView = nullptr;
    handheldPicture = nullptr;
    phonePageLabel = nullptr;
    newCodeButton = nullptr;
    phonePageCode = nullptr;
}

}  // namespace VTR
