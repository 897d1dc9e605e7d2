// SPDX-License-Identifier: GPL-3.0-or-later
#include "panelimage.h"

#include "../app/wholefile.h"
#include "../form/form.h"
#include "../form/layout.h"
#include "fonts.h"
#include "view.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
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

// Qt's print dialog opens the PDF file it is given to see whether it may write there: a
// FIFO would hold the window for good. Such a target is refused before the dialog looks.
void refuseSpecialFiles(QPrintDialog& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (buttons == nullptr || fileName == nullptr) {
        return;
    }
    QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dialog, nullptr);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, fileName] {
        // A relative name is taken from the home folder, as the dialog does.
        const QString path = QDir::home().filePath(fileName->text());
        const QString reason = fileName->isEnabled() ? notARegularFile(path) : QString();
        if (!reason.isEmpty()) {
            QMessageBox::critical(&dialog, QStringLiteral("Variorbe"),
                                  QStringLiteral("Impossible d'imprimer dans « %1 » : %2.")
                                      .arg(QDir::toNativeSeparators(path), reason));
            return;
        }
        QMetaObject::invokeMethod(&dialog, "_q_checkFields");
    });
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
    // Below the screen's own scale the panel is drawn at it, then reduced: Qt's widgets are
    // drawn wrongly below a device pixel ratio of 1.
    const qreal scale =
        std::clamp(qreal(kMaxImageSide) / std::max(bounds.width(), bounds.height()), 1.0, 2.0);
    QImage image(bounds.size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter p(&image);
    panelWidget->render(&p, panelWidget->pos() - bounds.topLeft());
    if (stripWidget != nullptr) {
        stripWidget->render(&p, stripWidget->pos() - bounds.topLeft());
    }
    p.end();
    image.setDevicePixelRatio(1);
    if (std::max(image.width(), image.height()) > kMaxImageSide) {
        return image.scaled(kMaxImageSide, kMaxImageSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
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
    const QString failure = QStringLiteral("Impossible d'enregistrer l'image dans");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        return QStringLiteral("%1 « %2 » : l'image n'a pas pu être codée en PNG.")
            .arg(failure, QDir::toNativeSeparators(path));
    }
    return writeWholeFile(path, bytes, failure);
}

bool printImage(QPagedPaintDevice& page, const QImage& image, const QString& title, const QDate& date) {
    QPainter p(&page);
    if (!p.isActive()) {
        return false;
    }
    const QRectF paper = page.pageLayout().paintRectPixels(page.logicalDpiX());
    const QRectF area(0, 0, paper.width(), paper.height());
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
    return p.end();
}

QString savePdf(const QPrinter& printer, const QImage& image, const QString& title, const QDate& date) {
    const QString path = printer.outputFileName();
    const QString failure = QStringLiteral("Impossible d'imprimer dans le fichier");
    QByteArray bytes;
    bool drawn = false;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(printer.pageLayout());
        pdf.setResolution(printer.resolution());
        pdf.setTitle(printer.docName());
        pdf.setCreator(QStringLiteral("Variorbe"));
        drawn = printImage(pdf, image, title, date);
    }
    // The writer closes the file with its end-of-file mark: without it the page is not whole.
    if (!drawn || !bytes.trimmed().endsWith("%%EOF")) {
        return QStringLiteral("%1 « %2 » : la page n'a pas pu être dessinée.")
            .arg(failure, QDir::toNativeSeparators(path));
    }
    return writeWholeFile(path, bytes, failure);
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

void printPicture(const QImage& image, const QString& docName, const QString& dialogTitle,
                  const QString& title, QWidget* window) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(docName);
    QPrintDialog dialog(&printer, window);
    dialog.setWindowTitle(dialogTitle);
    refuseSpecialFiles(dialog);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // Into a file, the page is checked whole before it replaces the old file; a printer's
    // own system reports its errors.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        const QString error = savePdf(printer, image, title, QDate::currentDate());
        if (!error.isEmpty()) {
            QMessageBox::critical(window, QStringLiteral("Variorbe"), error);
        }
        return;
    }
    printImage(printer, image, title, QDate::currentDate());
}

void printPanel(const View& view, const Form& form, QWidget* window) {
    const Control* panel = shownPanel(form);
    if (noPanel(panel, window)) {
        return;
    }
    printPicture(panelImage(view, form, *panel), panel->caption(), QStringLiteral("Imprimer le panneau"),
                 form.window().caption(), window);
}

} // namespace variorbe::ui
