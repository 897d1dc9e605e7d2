// SPDX-License-Identifier: GPL-3.0-or-later
#include "panelreader.h"

#include "accessibility.h"

#include <QEvent>

#include <algorithm>
#include <vector>

namespace variorbe::ui {

namespace {

// Gathers what a topic panel says into one text, held by an unseen editor the size of the panel's
// widget. textOf walks the control tree through collect, which fills a flat list of Line entries;
// their positions serve only to sort it before the strings are joined. The constructor calls
// refresh once; later changes to the panel's texts need another call, while the event filter
// follows its size.
struct Line {
    double top;
    double left;
    QString text;
};

// What a picture shows: the name the layout gives it, then what the picture file says of itself.
QString pictureLine(const Control& image) {
    // An image named Lune whose file describes it as Phases gives "Image : Lune. Phases".
    QString line = QStringLiteral("Image : ") +
                   (image.accessibleName().isEmpty() ? QStringLiteral("sans titre") : image.accessibleName());
    const QString description = image.picture().text(QStringLiteral("Description")).trimmed();
    if (!description.isEmpty()) {
        line += QStringLiteral(". ") + description;
    }
    return line;
}

// The shown texts and pictures inside `container`, placed from the panel's top-left corner.
void collect(const Control& container, double left, double top, std::vector<Line>& lines) {
    for (const Control* c : container.children()) {
        if (!c->visible()) {
            // A hidden frame takes its whole contents with it, since the recursion never enters
            // it.
            continue;
        }
        // Positions are relative to the container: a label at left 5, top 8 in a frame at left 10,
        // top 20 lands at 15, 28.
        const double x = left + c->left();
        const double y = top + c->top();
        switch (c->kind()) {
        case Kind::Label:
            if (!shownCaption(c->caption()).isEmpty()) {
                lines.push_back({y, x, shownCaption(c->caption())});
            }
            break;
        case Kind::Image:
            if (!c->picture().isNull()) {
                lines.push_back({y, x, pictureLine(*c)});
            }
            break;
        case Kind::Frame:
            if (!shownCaption(c->caption()).isEmpty()) {
                lines.push_back({y, x, shownCaption(c->caption())});
            }
            collect(*c, x, y, lines);
            break;
        default:
            break;
        }
    }
}

} // namespace

PanelReader::PanelReader(const Control& panel, QWidget* panelWidget)
    : QPlainTextEdit(panelWidget), panel_(panel) {
    setObjectName(panel.name() + QStringLiteral("Texte"));
    setReadOnly(true);
    // Must follow setReadOnly, which sets interaction flags of its own.
    setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Nothing of it is drawn: the panel shows through, the caret has no width and the text and
    // a selection have no colour. The mouse reaches the panel beneath.
    setCursorWidth(0);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    QPalette pal = palette();
    for (const QPalette::ColorRole role :
         {QPalette::Base, QPalette::Window, QPalette::Text, QPalette::Highlight, QPalette::HighlightedText}) {
        pal.setColor(role, Qt::transparent);
    }
    setPalette(pal);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(shownCaption(panel.caption()));
    panelWidget->installEventFilter(this);
    lower();
    refresh();
    show();
}

QString PanelReader::textOf(const Control& panel) {
    std::vector<Line> lines;
    collect(panel, 0, 0, lines);
    // Stable, so that a label at a frame's very corner still follows the frame's caption, which
    // collect pushed first.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    QStringList texts{shownCaption(panel.caption())};
    for (const Line& line : lines) {
        texts << line.text;
    }
    // A panel without a caption would otherwise begin with an empty line.
    texts.removeAll(QString());
    return texts.join(QLatin1Char('\n'));
}

void PanelReader::refresh() {
    const QString text = textOf(panel_);
    // Setting the same text again would send the caret back to the start.
    if (toPlainText() != text) {
        setPlainText(text);
    }
    if (geometry() != parentWidget()->rect()) {
        setGeometry(parentWidget()->rect());
    }
}

bool PanelReader::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    // The panel still gets its own resize event.
    return false;
}

} // namespace variorbe::ui
