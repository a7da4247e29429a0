// The window of a modal message box: the title in its caption, the text in
// the Chinese face on the dialog grey, and one "确定" (OK) button.
//
// It is drawn by the program rather than by SDL_ShowSimpleMessageBox, whose
// X11 box draws with core X fonts that cannot show the game's Chinese texts.
// The box only draws itself and reacts to the events of its own window;
// SdlPlatform::messageBox runs the modal loop around it. OK, Enter, Space,
// Esc and the close box close it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/geometry.h"

struct SDL_Window;
union SDL_Event;
class TtfTextRenderer;

class MessageBoxWindow {
public:
    // Opens the box hidden, sized to its text; throws PlatformError when SDL
    // cannot make the window. owner (not owned) is the main window.
    MessageBoxWindow(const std::string& titleUtf8, const std::string& textUtf8, TtfTextRenderer& face,
                     SDL_Window* owner);
    ~MessageBoxWindow();

    void show();                              // shows, raises and focuses the box
    std::uint32_t windowId() const;           // SDL's id, to route events here
    void handle(const SDL_Event& event);      // an event of this window
    bool closed() const { return closed_; }

private:
    enum class ButtonLook { Normal, Hover, Pressed };

    void layOut(const std::string& textUtf8, TtfTextRenderer& face);
    void paint();                             // draws the whole box into frame_
    void paintButton();
    void present(const Rect& area);
    void onMouse(int x, int y, bool leftDown);
    void setButtonLook(ButtonLook look);

    struct Handles;
    std::unique_ptr<Handles> handles_;
    Image frame_;                             // the box's client area
    std::vector<std::pair<Image, Rect>> lines_;  // each line of text and its place
    Image okLabel_;
    Rect okButton_;
    ButtonLook look_ = ButtonLook::Normal;
    bool held_ = false;                       // the left button went down on OK
    bool closed_ = false;
};
