#include "ui/message_box_window.h"

#include <algorithm>

namespace {

constexpr ControlRef kNoParent{};

// Sizes in pixels: a panel with a wide rounded frame, the caption strip
// inside it, the text large enough to read at a glance and a round-cornered
// OK button.
constexpr int kFrame = 4;
constexpr int kPanelRadius = 18;
constexpr int kInset = 8;             // of the caption strip from the frame
constexpr int kCaptionHeight = 40;
constexpr int kCaptionTextHeight = 22;
constexpr int kTextHeight = 26;
constexpr int kTextRowHeight = 56;
constexpr int kMarginX = 44;
constexpr int kGap = 14;
constexpr int kButtonWidth = 128;
constexpr int kButtonHeight = 44;
constexpr int kButtonTextHeight = 24;
constexpr int kMarginBottom = 20;
constexpr int kMinimumWidth = 380;
constexpr int kTightMarginX = 24;     // the least margin beside the text when room is short
constexpr int kClearance = 8;         // from what the box leaves in sight, and from the window's edge

// The game's colours (0xRRGGBB): its orange and white, with a cream and a
// deep brown for the text to stand on and in. The button turns green under
// the pointer, as the bet buttons and GO do.
constexpr std::uint32_t kOrange = 0xFF8000;
constexpr std::uint32_t kDeepOrange = 0xC85A00;
constexpr std::uint32_t kCream = 0xFFF7E3;
constexpr std::uint32_t kBrown = 0x5A2800;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGreen = 0x34A83C;
constexpr std::uint32_t kDeepGreen = 0x237A2A;

constexpr const char* kOkCaption = "确定";

// The part of `over` left or right of `keep` (the wider), less a clearance
// at both ends; empty when keep is.
Rect besideOf(const Rect& over, const Rect& keep) {
    if (keep.empty()) return {};
    const Rect left{over.x + kClearance, over.y, keep.x - kClearance - (over.x + kClearance), over.height};
    const Rect right{keep.right() + kClearance, over.y, over.right() - kClearance - (keep.right() + kClearance),
                     over.height};
    return left.width >= right.width ? left : right;
}

}  // namespace

MessageBoxWindow::MessageBoxWindow(std::string titleUtf8, std::string textUtf8, const Rect& over, TextRenderer& text,
                                   const Clock& clock, ImageDecoder& decoder, const Rect& keepInSight,
                                   int touchTarget)
    : title_(std::move(titleUtf8)), text_(std::move(textUtf8)) {
    const int buttonHeight = std::max(kButtonHeight, touchTarget);
    const int textWidth = text.render(text_, kTextHeight, 0, TextFace::Chinese).width;
    const Rect beside = besideOf(over, keepInSight);
    const bool fitsBeside = beside.width >= std::max(kMinimumWidth, textWidth + 2 * kTightMarginX);
    const Rect place = fitsBeside ? beside : over;
    const int roomy = textWidth + 2 * kMarginX;
    const int width = fitsBeside ? std::clamp(roomy, kMinimumWidth, beside.width)
                                 : std::clamp(roomy, kMinimumWidth, std::max(kMinimumWidth, over.width - 16));
    const int height = kFrame + kInset + kCaptionHeight + kGap + kTextRowHeight + kGap + buttonHeight +
                       kMarginBottom + kFrame;
    const int inside = width - 2 * kFrame;  // the panel's client area, inside its frame

    const LabelLook panel{.backColour = kCream, .border = true, .cornerRadius = kPanelRadius,
                          .frameColour = kOrange, .frameWidth = kFrame};
    const LabelLook caption{.backColour = kOrange, .textColour = kWhite, .fontHeight = kCaptionTextHeight,
                            .face = TextFace::Chinese, .cornerRadius = kPanelRadius - kFrame - kInset / 2};
    const LabelLook message{.backColour = kCream, .textColour = kBrown, .fontHeight = kTextHeight,
                            .face = TextFace::Chinese};
    const LabelLook button{.backColour = kOrange, .textColour = kWhite, .fontHeight = kButtonTextHeight,
                           .face = TextFace::Chinese, .cornerRadius = buttonHeight / 2,
                           .frameColour = kDeepOrange, .frameWidth = 2, .hoverColour = kGreen,
                           .pressedColour = kDeepGreen};
    const int textTop = kInset + kCaptionHeight + kGap;
    const int buttonTop = textTop + kTextRowHeight + kGap;
    rows_ = {
        {.ref = 图片框_信息框, .name = "图片框_信息框", .kind = ControlKind::PicBox, .parent = kNoParent,
         .place = {0, 0, width, height}, .look = panel},
        {.ref = 按钮_确定, .name = "按钮_确定", .kind = ControlKind::Button, .parent = 图片框_信息框,
         .place = {(inside - kButtonWidth) / 2, buttonTop, kButtonWidth, buttonHeight}, .text = kOkCaption,
         .look = button, .cursor = Cursor::Hand, .event = EventKind::Clicked},
        {.ref = 标签_信息, .name = "标签_信息", .kind = ControlKind::Label, .parent = 图片框_信息框,
         .place = {0, textTop, inside, kTextRowHeight}, .text = text_.c_str(), .look = message},
        {.ref = 标签_标题, .name = "标签_标题", .kind = ControlKind::Label, .parent = 图片框_信息框,
         .place = {kInset, kInset, inside - 2 * kInset, kCaptionHeight}, .text = title_.c_str(), .look = caption},
    };
    layout_ = WindowLayout{kMessageBoxWindow, title_.c_str(), width, height, nullptr, nullptr, rows_, true};
    Point origin{place.x + (place.width - width) / 2, place.y + (place.height - height) / 2};
    window_ = std::make_unique<Window>(layout_, clock, decoder, origin);
    window_->bind(按钮_确定, [box = window_.get()] { box->close(); });
}
