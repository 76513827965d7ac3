#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/handheld_picture.h"
#include "gui/button.h"
#include "gui/label.h"
#include "gui/list_view.h"
#include "gui/qr_picture.h"

namespace VTR {

extern GUI::Label* listeningLabel;
extern GUI::ListView* sendersListView;
extern HandheldPicture* handheldPicture;
// While the web server listens: the page's address with the code, and a new code.
extern GUI::Label* phonePageLabel;
extern GUI::Button* newCodeButton;
// Below the picture while the web server listens: the page's address as a QR code, for which
// the window grows.
extern GUI::QrPicture* phonePageCode;

// "This PC: 192.168.1.20 port 9501, 127.0.0.1 port 9501" for the addresses given.
std::string listeningText(const std::vector<std::uint32_t>& addresses, std::uint16_t port);
// "Nothing heard for 30 s. A firewall may drop UDP on port 9501: " and the commands that let
// it through, for the listening line while the port hears nothing.
std::string quietPageAdvice(std::uint16_t port);
// "Vantrel - 192.168.1.20 port 9501": the first address, within the tip's 63 characters.
std::string trayTipText(const std::vector<std::uint32_t>& addresses, std::uint16_t port);

// Names an address and port in the tray icon's tip; reads the addresses only for a new port.
void showTrayTip(std::uint16_t port);

// Builds the page after every other control, so the older ids keep their numbers.
void createHandheldsPage();
// Made after the other controls (but the moved-files line, which only some starts have), so
// the older ids keep their numbers.
void appendPhonePageCode();
// Fits the listening line to its text and the senders list's columns to the window's DPI.
void fitHandheldsPage();
// Shows or hides the page; while it shows, a timer refreshes it about once a second.
void showHandheldsPage(bool show);
// Fills the senders list and the picture from what the loop has heard.
void refreshHandheldsPage();

// "Phone page: http://192.168.1.20:9502/#CODE", the first of the addresses given.
std::string phonePageText(const std::vector<std::string>& addresses);
// Makes a new pairing code, which closes every paired browser, and shows it.
void newCodeButtonFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void sendersListViewFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void resetHandheldsPage();

}  // namespace VTR
