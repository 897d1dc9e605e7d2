// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace variorbe {

enum class Kind {
    Form,
    Frame,
    Label,
    Shape,
    Line,
    Image,
    TextBox,
    ComboBox,
    CheckBox,
    CommandButton,
    HScrollBar,
    VScrollBar,
    Timer,
    Menu
};

// Colours are 0x00BBGGRR as the layout writes them. Values with the high bit set
// name a system colour, resolved by the view.
using Color = std::uint32_t;
namespace sys {
inline constexpr Color ButtonFace = 0x8000000F;
inline constexpr Color ButtonText = 0x80000012;
inline constexpr Color Window = 0x80000005;
inline constexpr Color WindowText = 0x80000008;
} // namespace sys

// 15 twips make a pixel at 100 %: the unit of every place and size in the layout.
inline constexpr double kTwipsPerPixel = 15.0;

// Coded properties keep the numbers the layout uses as their underlying values.
enum class Shape { Rectangle = 0, Square = 1, Oval = 2, Circle = 3 };
enum class BackStyle { Transparent = 0, Opaque = 1 };
enum class Alignment { Left = 0, Right = 1, Center = 2 };
enum class DragMode { Manual = 0, Automatic = 1 };
enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

struct FontSpec {
    double size = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

bool isWindowed(Kind kind);
bool isGraphical(Kind kind);

class Form;

// One control of the window: identity, place in the tree and properties.
// Setters record the control as changed so that the view and the timer driver
// bring themselves up to date once the running event is over.
class Control {
  public:
    Control(Form& form, Kind kind, QString name, int index);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Kind kind() const { return kind_; }
    const QString& name() const { return name_; }
    int index() const { return index_; } // -1 outside control arrays
    Control* container() const { return container_; }
    const std::vector<Control*>& children() const { return children_; } // front first

    // Own flag; isShown() also asks every container up to the form.
    bool visible() const { return visible_; }
    bool isShown() const;

    const QString& caption() const { return caption_; }
    const QString& text() const { return text_; }
    double left() const { return left_; }
    double top() const { return top_; }
    double width() const { return width_; }
    double height() const { return height_; }
    double x1() const { return x1_; }
    double y1() const { return y1_; }
    double x2() const { return x2_; }
    double y2() const { return y2_; }
    Color backColor() const { return backColor_; }
    Color foreColor() const { return foreColor_; }
    Color borderColor() const { return borderColor_; }
    Color fillColor() const { return fillColor_; }
    BackStyle backStyle() const { return backStyle_; }
    Shape shape() const { return shape_; }
    int borderWidth() const { return borderWidth_; }
    Alignment alignment() const { return alignment_; }
    const FontSpec& font() const { return font_; }
    DragMode dragMode() const { return dragMode_; }
    bool multiLine() const { return multiLine_; }
    bool locked() const { return locked_; }
    bool sorted() const { return sorted_; }
    bool stretch() const { return stretch_; }
    const QImage& picture() const;
    // A text stored in the picture's file (its "Description"), read without decoding a picture
    // not yet decoded.
    QString pictureText(const QString& key) const;
    // The bare file name the picture was read from, so that it can be read again at another size.
    const QString& pictureSource() const { return pictureSource_; }
    const QStringList& items() const { return items_; }
    int min() const { return min_; }
    int max() const { return max_; }
    int smallChange() const { return smallChange_; }
    int largeChange() const { return largeChange_; }
    int value() const { return value_; }
    bool enabled() const { return enabled_; }
    int interval() const { return interval_; }
    const QString& shortcut() const { return shortcut_; }
    WindowState windowState() const { return windowState_; }
    // What assistive technologies call a control that shows no text of its own,
    // or the Label or Frame whose caption names it.
    const QString& accessibleName() const { return accessibleName_; }
    const QString& labelledBy() const { return labelledBy_; }
    // What a screen reader reads as the value of a scroll bar when its number says too little
    // ("23,4°"), and the results its last change gave: set by handlers, shown nowhere, spoken
    // from the control that has the focus. Empty: the number alone, no results.
    const QString& accessibleValue() const { return accessibleValue_; }
    const QString& accessibleDescription() const { return accessibleDescription_; }
    // How many steps of a scroll bar make one unit of what it stands for: a bar counting tenths of a
    // degree (10) is read as 23,4, not 234. 1 for most bars.
    int valuePerUnit() const { return valuePerUnit_; }
    // Place in the keyboard focus order; -1 outside it.
    int tabIndex() const { return tabIndex_; }

    void setVisible(bool v);
    // Stored with "\n" for each "\r\n".
    void setCaption(const QString& v);
    void setText(const QString& v);
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    void setX1(double v);
    void setY1(double v);
    void setX2(double v);
    void setY2(double v);
    void setBackColor(Color v);
    void setForeColor(Color v);
    void setBorderColor(Color v);
    void setFillColor(Color v);
    void setBackStyle(BackStyle v);
    void setShape(Shape v);
    void setBorderWidth(int v);
    void setAlignment(Alignment v);
    void setFont(const FontSpec& v);
    void setDragMode(DragMode v);
    void setMultiLine(bool v);
    void setLocked(bool v);
    void setSorted(bool v);
    void setStretch(bool v);
    void setPicture(const QImage& v, const QString& source = {});
    // A picture file decoded the first time the picture is asked for.
    void setPictureFile(const QString& path);
    void setMin(int v);
    void setMax(int v);
    void setSmallChange(int v);
    void setLargeChange(int v);
    // Kept between Min and Max whichever is larger.
    void setValue(int v);
    void setEnabled(bool v);
    // Takes effect from now, even when the value is the same.
    void setInterval(int v);
    void setShortcut(const QString& v);
    void setWindowState(WindowState v);
    void setAccessibleName(const QString& v);
    void setAccessibleValue(const QString& v);
    void setAccessibleDescription(const QString& v);
    void setValuePerUnit(int v);
    void setLabelledBy(const QString& v);
    void setTabIndex(int v);

    // Sorted lists insert at their place, case and accents handled the French way.
    void addItem(const QString& item);

    // True once after a timer was enabled or its interval written: its countdown restarts.
    bool takeTimerRestart();

    // Copies the properties an array element takes from element 0; Visible stays as it is.
    void copyTemplateFrom(const Control& other);

  private:
    friend class Form;
    void changed();
    template <class T> void update(T& field, const T& v);

    Form& form_;
    Kind kind_;
    QString name_;
    int index_;
    Control* container_ = nullptr;
    std::vector<Control*> children_;
    bool queued_ = false;
    bool timerRestart_ = false;

    bool visible_ = true;
    QString caption_;
    QString text_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    Color backColor_ = sys::ButtonFace;
    Color foreColor_ = sys::ButtonText;
    Color borderColor_ = sys::WindowText;
    Color fillColor_ = 0;
    BackStyle backStyle_ = BackStyle::Transparent;
    Shape shape_ = Shape::Rectangle;
    int borderWidth_ = 1;
    Alignment alignment_ = Alignment::Left;
    FontSpec font_;
    DragMode dragMode_ = DragMode::Manual;
    bool multiLine_ = false;
    bool locked_ = false;
    bool sorted_ = false;
    bool stretch_ = false;
    // Decoded on demand: the image readers are not loaded while the window is built.
    mutable QImage picture_;
    mutable QString pictureFile_;
    QString pictureSource_;
    QStringList items_;
    int min_ = 0, max_ = 0, smallChange_ = 1, largeChange_ = 1, value_ = 0;
    bool enabled_ = true;
    int interval_ = 0;
    QString shortcut_;
    WindowState windowState_ = WindowState::Normal;
    QString accessibleName_;
    QString accessibleValue_;
    QString accessibleDescription_;
    int valuePerUnit_ = 1;
    QString labelledBy_;
    int tabIndex_ = -1;
};

} // namespace variorbe
