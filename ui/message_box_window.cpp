#include "ui/message_box_window.h"

#include <algorithm>

namespace {

constexpr ControlRef kNoParent{};

// Sizes in pixels.
constexpr int kCaptionHeight = 30;
constexpr int kCaptionTextHeight = 16;
constexpr int kTextHeight = 18;
constexpr int kTextRowHeight = 40;
constexpr int kMarginX = 32;
constexpr int kGap = 18;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 30;
constexpr int kMarginBottom = 16;
constexpr int kMinimumWidth = 280;

constexpr std::uint32_t kPanel = 0xF0F0F0;    // 0xRRGGBB
constexpr std::uint32_t kCaption = 0xFF8000;  // the orange of the game
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

constexpr const char* kOkCaption = "确定";

}  // namespace

MessageBoxWindow::MessageBoxWindow(std::string titleUtf8, std::string textUtf8, const Rect& over, TextRenderer& text,
                       const Clock& clock, ImageDecoder& decoder)
    : title_(std::move(titleUtf8)), text_(std::move(textUtf8)) {
    const int textWidth = text.render(text_, kTextHeight, 0, TextFace::Chinese).width;
    const int width = std::clamp(textWidth + 2 * kMarginX, kMinimumWidth, std::max(kMinimumWidth, over.width - 16));
    const int height = kCaptionHeight + kGap + kTextRowHeight + kGap + kButtonHeight + kMarginBottom;
    const int inside = width - 2;  // the panel's client area, inside its border

    const LabelLook caption{kCaption, kWhite, false, kCaptionTextHeight, TextFace::Chinese};
    const LabelLook message{kPanel, kBlack, false, kTextHeight, TextFace::Chinese};
    const LabelLook panel{kPanel, kBlack, true, 0};
    const LabelLook button{kPanel, kBlack, false, kCaptionTextHeight, TextFace::Chinese};
    const int buttonTop = kCaptionHeight + kGap + kTextRowHeight + kGap;
    rows_ = {
        {.ref = 图片框_信息框, .name = "图片框_信息框", .kind = ControlKind::PicBox, .parent = kNoParent,
         .place = {0, 0, width, height}, .look = panel},
        {.ref = 按钮_确定, .name = "按钮_确定", .kind = ControlKind::Button, .parent = 图片框_信息框,
         .place = {(inside - kButtonWidth) / 2, buttonTop, kButtonWidth, kButtonHeight}, .text = kOkCaption,
         .look = button, .event = EventKind::Clicked},
        {.ref = 标签_信息, .name = "标签_信息", .kind = ControlKind::Label, .parent = 图片框_信息框,
         .place = {0, kCaptionHeight + kGap, inside, kTextRowHeight}, .text = text_.c_str(), .look = message},
        {.ref = 标签_标题, .name = "标签_标题", .kind = ControlKind::Label, .parent = 图片框_信息框,
         .place = {0, 0, inside, kCaptionHeight}, .text = title_.c_str(), .look = caption},
    };
    layout_ = WindowLayout{kMessageBoxWindow, title_.c_str(), width, height, nullptr, nullptr, rows_};
    Point origin{over.x + (over.width - width) / 2, over.y + (over.height - height) / 2};
    window_ = std::make_unique<Window>(layout_, clock, decoder, origin);
    window_->bind(按钮_确定, [box = window_.get()] { box->close(); });
}
