#pragma once

#include "../form/control.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <unordered_map>
#include <vector>

namespace variorbe::ui {

class ContainerWidget;
class ScrollBar;

// A painted surface (the form or a Frame) seen by assistive technologies: a grouping
// named by the frame's caption whose children are, in reading order, its shown texts
// and pictures and its shown windowed controls. Hidden controls are left out.
class SurfaceAccessible : public QAccessibleWidget {
  public:
    explicit SurfaceAccessible(ContainerWidget* surface);
    ~SurfaceAccessible() override;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // The interface of a painted Label or Image of this surface, made on first use.
    QAccessibleInterface* paintedInterface(const Control& c) const;

  private:
    struct Entry {
        QRect rect;
        const Control* painted; // a Label or an Image, or nullptr for a widget
        QWidget* widget;
    };
    const Control& container() const;
    std::vector<Entry> entries() const;
    QAccessibleInterface* interfaceOf(const Entry& e) const;

    mutable std::unordered_map<const Control*, QAccessible::Id> painted_;
};

// A Label's text or an Image's picture, drawn on a surface rather than being a widget.
class PaintedAccessible : public QAccessibleInterface {
  public:
    PaintedAccessible(ContainerWidget* surface, const Control& c);

    const Control& control() const { return control_; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

  private:
    QPointer<ContainerWidget> surface_;
    const Control& control_;
};

// A scroll bar reads out the value of the model (Min may exceed Max), not Qt's
// distance from the Min end.
class ScrollBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit ScrollBarAccessible(ScrollBar* bar);

    void* interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

  private:
    ScrollBar* bar() const;
};

// The accessible name of a picture box: what its picture shows.
QString pictureName(const Control& image);

} // namespace variorbe::ui
