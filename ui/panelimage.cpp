// SPDX-License-Identifier: GPL-3.0-or-later
#include "panelimage.h"

#include "../form/form.h"
#include "../form/layout.h"
#include "fonts.h"
#include "view.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace variorbe::ui {

namespace {

const Control* commentaryStrip(const Form& form) {
    const Control* strip = form.find(QString::fromLatin1(layout::kCommentaryStrip));
    return strip != nullptr && strip->visible() ? strip : nullptr;
}

bool noPanel(const Control* panel, QWidget* window) {
    if (panel != nullptr) {
        return false;
    }
    QMessageBox::information(
        window, QStringLiteral("Variorbe"),
        QStringLiteral("Aucun panneau n'est affiché : choisissez d'abord un sujet dans les menus."));
    return true;
}

} // namespace

const Control* shownPanel(const Form& form) {
    const auto panels = layout::topicPanels();
    for (const Control* c : form.window().children()) {
        if (c->visible() && std::find(panels.begin(), panels.end(), c->name()) != panels.end()) {
            return c;
        }
    }
    return nullptr;
}

QImage panelImage(const View& view, const Form& form, const Control& panel) {
    QWidget* panelWidget = view.widgetOf(panel);
    const Control* strip = commentaryStrip(form);
    QWidget* stripWidget = strip != nullptr ? view.widgetOf(*strip) : nullptr;
    QRect bounds = panelWidget->geometry();
    if (stripWidget != nullptr) {
        bounds |= stripWidget->geometry();
    }
    constexpr qreal kScale = 2;
    QImage image(bounds.size() * kScale, QImage::Format_RGB32);
    image.setDevicePixelRatio(kScale);
    image.fill(Qt::white);
    QPainter p(&image);
    panelWidget->render(&p, panelWidget->pos() - bounds.topLeft());
    if (stripWidget != nullptr) {
        stripWidget->render(&p, stripWidget->pos() - bounds.topLeft());
    }
    p.end();
    image.setDevicePixelRatio(1);
    return image;
}

QString defaultImageName(const Control& panel) {
    QString name = panel.caption().simplified();
    // Characters that some file systems refuse.
    static const QRegularExpression refused(QStringLiteral("[/\\\\:*?\"<>|]"));
    name.replace(refused, QStringLiteral(" "));
    name = name.simplified();
    return (name.isEmpty() ? QStringLiteral("panneau") : name) + QStringLiteral(".png");
}

QString savePng(const QImage& image, const QString& path) {
    QSaveFile file(path);
    const auto failure = [&path](const QString& reason) {
        return QStringLiteral("Impossible d'enregistrer l'image dans « %1 » : %2.")
            .arg(QDir::toNativeSeparators(path), reason);
    };
    if (!file.open(QIODevice::WriteOnly)) {
        return failure(file.errorString());
    }
    if (!image.save(&file, "PNG")) {
        file.cancelWriting();
        return failure(file.error() != QFileDevice::NoError ? file.errorString()
                                                            : QStringLiteral("l'écriture a échoué"));
    }
    if (!file.commit()) {
        return failure(file.errorString());
    }
    return {};
}

void printImage(QPrinter& printer, const QImage& image, const QString& title, const QDate& date) {
    QPainter p(&printer);
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRectF area(0, 0, page.width(), page.height());
    QFont font;
    font.setFamilies(layoutFamilies());
    font.setPointSize(11);
    p.setFont(font);
    const QFontMetricsF fm(p.fontMetrics());
    const double captionHeight = 3 * fm.lineSpacing();
    const QSizeF room(area.width(), area.height() - captionHeight);
    const QSizeF size = QSizeF(image.size()).scaled(room, Qt::KeepAspectRatio);
    const QRectF target(area.left() + (area.width() - size.width()) / 2,
                        area.top() + (room.height() - size.height()) / 2, size.width(), size.height());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, image);
    const QString day = QLocale(QLocale::French, QLocale::France).toString(date, QLocale::LongFormat);
    const QRectF caption(area.left(), target.bottom() + fm.lineSpacing() / 2, area.width(), captionHeight);
    p.drawText(caption, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, title + QLatin1Char('\n') + day);
}

void copyPanel(const View& view, const Form& form, QWidget* window) {
    const Control* panel = shownPanel(form);
    if (noPanel(panel, window)) {
        return;
    }
    QGuiApplication::clipboard()->setImage(panelImage(view, form, *panel));
}

void savePanel(const View& view, const Form& form, QWidget* window) {
    const Control* panel = shownPanel(form);
    if (noPanel(panel, window)) {
        return;
    }
    const QImage image = panelImage(view, form, *panel);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString path = QFileDialog::getSaveFileName(
        window, QStringLiteral("Enregistrer l'image du panneau"),
        QDir(folder).filePath(defaultImageName(*panel)), QStringLiteral("Image PNG (*.png)"));
    if (path.isEmpty()) {
        return;
    }
    const QString error = savePng(image, path);
    if (!error.isEmpty()) {
        QMessageBox::critical(window, QStringLiteral("Variorbe"), error);
    }
}

void printPanel(const View& view, const Form& form, QWidget* window) {
    const Control* panel = shownPanel(form);
    if (noPanel(panel, window)) {
        return;
    }
    const QImage image = panelImage(view, form, *panel);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(panel->caption());
    QPrintDialog dialog(&printer, window);
    dialog.setWindowTitle(QStringLiteral("Imprimer le panneau"));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    printImage(printer, image, form.window().caption(), QDate::currentDate());
}

} // namespace variorbe::ui
