// SPDX-License-Identifier: GPL-3.0-or-later
#include "panelimage.h"

#include "../app/wholefile.h"
#include "../form/form.h"
#include "../form/layout.h"
#include "accessibility.h"
#include "fonts.h"
#include "printermodule.h"
#include "qtplatform.h"
#include "savefolder.h"
#include "statusline.h"
#include "view.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <algorithm>

namespace variorbe::ui {

namespace {

// The grid a PDF page is laid out on: 1/300 inch is finer than paper shows. The picture keeps
// its own pixels whatever this is; only places and the caption's letters are set on it.
constexpr int kPdfResolution = 300;

const Control* commentaryStrip(const Form& form) {
    const Control* strip = form.find(QString::fromLatin1(layout::kCommentaryStrip));
    return strip != nullptr && strip->visible() ? strip : nullptr;
}

// A true result tells the caller to stop, the message having been shown already. Copying, saving,
// exporting and printing all test it before they use the panel's pointer, which may be null.
bool noPanel(const Control* panel, QWidget* window) {
    if (panel != nullptr) {
        return false;
    }
    noPanelShown(window);
    return true;
}

// After a save: the error box, or the confirmation (`what` and the file: "PDF enregistré dans « … »"),
// and the folder kept for the next save.
void tellSaved(QWidget* window, const QString& error, const QString& path, const QString& what) {
    // The save functions return an empty string when they succeed, so any text here is an error to
    // show. The folder is then not remembered.
    if (!error.isEmpty()) {
        showErrorBox(window, error);
        return;
    }
    rememberSaveFolder(path);
    // Both places are filled in a single arg() call, so a %1 or %2 inside a file name stays as it
    // is.
    confirm(window, QStringLiteral("%1 dans « %2 ».").arg(what, QDir::toNativeSeparators(path)));
}

} // namespace

void noPanelShown(QWidget* window) {
    QMessageBox::information(
        window, QStringLiteral("Variorbe"),
        QStringLiteral("Aucun panneau n'est affiché : choisissez d'abord un sujet dans les menus."));
}

// Only the window's direct children are searched, and the first visible one named among the topic
// panels wins. The result belongs to the form and is null when no panel is shown.
const Control* shownPanel(const Form& form) {
    const auto panels = layout::topicPanels();
    for (const Control* c : form.window().children()) {
        if (c->visible() && std::find(panels.begin(), panels.end(), c->name()) != panels.end()) {
            return c;
        }
    }
    return nullptr;
}

// Draws the panel, and the commentary strip when it is visible, into one picture whose longer side
// is at most kMaxImageSide. The panel must already have its widget: it is used without a test.
QImage panelImage(const View& view, const Form& form, const Control& panel) {
    QWidget* panelWidget = view.widgetOf(panel);
    const Control* strip = commentaryStrip(form);
    QWidget* stripWidget = strip != nullptr ? view.widgetOf(*strip) : nullptr;
    QRect bounds = panelWidget->geometry();
    if (stripWidget != nullptr) {
        // The smallest rectangle around both. A panel at (0,40) of 800x500 and a strip at (0,560)
        // of 800x60 give (0,40) and 800x580, with a gap of 20 between them. Both geometries are
        // relative to the parent, so the two widgets need the same one.
        bounds |= stripWidget->geometry();
    }
    // Below the screen's own scale the panel is drawn at it, then reduced: Qt's widgets are
    // drawn wrongly below a device pixel ratio of 1.
    const qreal scale =
        std::clamp(qreal(kMaxImageSide) / std::max(bounds.width(), bounds.height()), 1.0, 2.0);
    // The scale is 2 while the longer side is at most half of kMaxImageSide, 1 from kMaxImageSide
    // up, and in between whatever reaches the limit exactly. At 1.5, bounds of 800x600 give
    // 1200x900 pixels, and the ratio set next lets the painter go on counting in 800x600.
    QImage image(bounds.size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    // A new QImage holds undefined pixels; the gap between panel and strip would show them.
    image.fill(Qt::white);
    QPainter p(&image);
    // Subtracting the corner of the bounds brings the picture to (0,0): with bounds from (0,40), a
    // strip at (0,560) is drawn at (0,520).
    panelWidget->render(&p, panelWidget->pos() - bounds.topLeft());
    if (stripWidget != nullptr) {
        stripWidget->render(&p, stripWidget->pos() - bounds.topLeft());
    }
    // The painter must release the image before it is altered and returned.
    p.end();
    // Back to plain pixels, so that a user of the image does not take 1200x900 for 800x600 at a
    // ratio of 1.5.
    image.setDevicePixelRatio(1);
    // Reached only when the bounds themselves exceed the limit, the scale then being 1. A panel
    // twice as wide as the limit is halved.
    if (std::max(image.width(), image.height()) > kMaxImageSide) {
        return image.scaled(kMaxImageSide, kMaxImageSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

// The suffix comes without its dot. With "pdf", the caption "Climat : 1/2" becomes "Climat 1
// 2.pdf".
QString defaultImageName(const Control& panel, const QString& suffix) {
    QString name = panel.caption().simplified();
    // Characters that some file systems refuse.
    static const QRegularExpression refused(QStringLiteral("[/\\\\:*?\"<>|]"));
    name.replace(refused, QStringLiteral(" "));
    // Replaced characters leave runs of spaces, or nothing but spaces, which this reduces to an
    // empty name; the fallback name then serves.
    name = name.simplified();
    return (name.isEmpty() ? QStringLiteral("panneau") : name) + QLatin1Char('.') + suffix;
}

// The picture is encoded in memory first, so a failed encoding never touches a file already at
// that path.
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

// Draws one page for both the PDF and the printer: the picture as large as fits, then the title
// and the date. False means that the painter could not start or finish on the device.
bool printImage(QPagedPaintDevice& page, const QImage& image, const QString& title, const QDate& date) {
    QPainter p(&page);
    if (!p.isActive()) {
        return false;
    }
    const QRectF paper = page.pageLayout().paintRectPixels(page.logicalDpiX());
    // The painter's origin is already the corner inside the margins, so only the size of the
    // printable rectangle is kept.
    const QRectF area(0, 0, paper.width(), paper.height());
    QFont font;
    font.setFamilies(layoutFamilies());
    font.setPointSize(11);
    p.setFont(font);
    // Measured through the painter, hence at the page's resolution and not the screen's.
    const QFontMetricsF fm(p.fontMetrics());
    // Half a line of gap, a line of title and a line of date take two and a half of these three
    // lines.
    const double captionHeight = 3 * fm.lineSpacing();
    const QSizeF room(area.width(), area.height() - captionHeight);
    // Small pictures are enlarged too. In a room of 1000x600, a picture of 400x200 becomes
    // 1000x500 and starts 50 below the top.
    const QSizeF size = QSizeF(image.size()).scaled(room, Qt::KeepAspectRatio);
    const QRectF target(area.left() + (area.width() - size.width()) / 2,
                        area.top() + (room.height() - size.height()) / 2, size.width(), size.height());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Into a PDF, the default is JPEG, which blurs a diagram's lines and letters.
    p.setRenderHint(QPainter::LosslessImageRendering);
    p.drawImage(target, image);
    const QString day = QLocale(QLocale::French, QLocale::France).toString(date, QLocale::LongFormat);
    // The caption follows the picture's lower edge, not the foot of the page.
    const QRectF caption(area.left(), target.bottom() + fm.lineSpacing() / 2, area.width(), captionHeight);
    p.drawText(caption, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, title + QLatin1Char('\n') + day);
    return p.end();
}

namespace {

// Lays the document out in memory and writes the file only once it is complete; `draw` returning
// false leaves the path untouched.
QString writePdf(const QString& path, const QString& title, QPageLayout::Orientation orientation,
                 const DrawPages& draw) {
    const QString failure = QStringLiteral("Impossible d'enregistrer le PDF dans");
    QByteArray bytes;
    bool drawn = false;
    {
        // The writer is declared after the buffer it writes to, so it is destroyed first, and both
        // are gone before the bytes are checked.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        // Margins a printer leaves blank anyway, for a page printed from the file.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(15, 15, 15, 15),
                                      QPageLayout::Millimeter));
        // Set before `draw` runs, because printImage computes its sizes from the device's
        // resolution.
        pdf.setResolution(kPdfResolution);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Variorbe"));
        drawn = draw(pdf);
    }
    // The writer closes the file with its end-of-file mark: without it the page is not whole.
    if (!drawn || !bytes.trimmed().endsWith("%%EOF")) {
        return QStringLiteral("%1 « %2 » : la page n'a pas pu être dessinée.")
            .arg(failure, QDir::toNativeSeparators(path));
    }
    return writeWholeFile(path, bytes, failure);
}

} // namespace

QString savePdf(const QString& path, const QImage& image, const QString& title, const QDate& date) {
    // A square picture goes on a portrait page.
    const auto orientation = image.width() > image.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    return writePdf(path, title, orientation,
                    [&](QPagedPaintDevice& pdf) { return printImage(pdf, image, title, date); });
}

// `draw` does all the painting on the writer, and must return true for the file to be written.
QString saveDocumentPdf(const QString& path, const QString& title, const DrawPages& draw) {
    return writePdf(path, title, QPageLayout::Portrait, draw);
}

// The suggested name alone decides the filter: any ending other than .pdf, in either case, offers
// PNG. Cancelling gives an empty path, which the callers take as nothing to do.
QString saveFileDialog(QWidget* window, const QString& dialogTitle, const QString& suggestedPath) {
    const QString filter = suggestedPath.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)
                               ? QStringLiteral("Document PDF (*.pdf)")
                               : QStringLiteral("Image PNG (*.png)");
    return QFileDialog::getSaveFileName(window, dialogTitle, suggestedPath, filter);
}

void exportPdf(const QImage& image, const QString& title, const QString& suggestedPath,
               const AskSavePath& askSavePath, QWidget* window) {
    const QString path = askSavePath(suggestedPath);
    if (!path.isEmpty()) {
        tellSaved(window, savePdf(path, image, title, QDate::currentDate()), path,
                  QStringLiteral("PDF enregistré"));
    }
}

void printDocument(const DrawPages& draw, const QString& docName, const QString& dialogTitle,
                   const QString& withoutPrinter, QWidget* window) {
    const PrinterModule& module = printerModule();
    // Without a print function the module's own error text says why, and nothing is drawn.
    if (module.print == nullptr) {
        showErrorBox(window, module.error);
        return;
    }
    const printer::Result printed = module.print(draw, docName, dialogTitle, window);
    switch (printed.outcome) {
    case printer::Outcome::NoPrinter:
        QMessageBox::information(window, QStringLiteral("Variorbe"),
                                 QStringLiteral("Aucune imprimante n'est installée sur cet ordinateur. ") +
                                     withoutPrinter);
        break;
    case printer::Outcome::NoPrinterChosen:
        showErrorBox(window, QStringLiteral("Impossible d'imprimer : aucune imprimante n'a été choisie."));
        break;
    case printer::Outcome::NotSent:
        showErrorBox(window,
                     QStringLiteral("Impossible d'imprimer sur « %1 » : la page n'a pas pu être envoyée à "
                                    "l'imprimante.")
                         .arg(printed.printerName));
        break;
    // Neither outcome shows a message here.
    case printer::Outcome::Cancelled:
    case printer::Outcome::Printed:
        break;
    }
}

void printPicture(const QImage& image, const QString& docName, const QString& dialogTitle,
                  const QString& title, QWidget* window) {
    // The lambda holds the image and title by reference, so it is valid only during this call.
    printDocument(
        [&](QPagedPaintDevice& page) { return printImage(page, image, title, QDate::currentDate()); },
        docName, dialogTitle,
        QStringLiteral("Pour garder l'image dans un fichier, choisissez « Exporter en PDF… »."), window);
}

void copyPanel(const View& view, const Form& form, QWidget* window) {
    const Control* panel = shownPanel(form);
    if (noPanel(panel, window)) {
        return;
    }
    QGuiApplication::clipboard()->setImage(panelImage(view, form, *panel));
    confirm(window, QStringLiteral("Image du panneau « %1 » copiée dans le presse-papiers.")
                        .arg(shownCaption(panel->caption())));
}

void savePanel(const View& view, const Form& form, const AskSavePath& askSavePath, QWidget* window) {
    const Control* panel = shownPanel(form);
    if (noPanel(panel, window)) {
        return;
    }
    // Drawn before the dialog opens: the file shows the panel as it was when the user asked.
    const QImage image = panelImage(view, form, *panel);
    const QString path = askSavePath(QDir(saveFolder()).filePath(defaultImageName(*panel)));
    if (!path.isEmpty()) {
        tellSaved(window, savePng(image, path), path, QStringLiteral("Image enregistrée"));
    }
}

void exportPanel(const View& view, const Form& form, const AskSavePath& askSavePath, QWidget* window) {
    const Control* panel = shownPanel(form);
    if (noPanel(panel, window)) {
        return;
    }
    // The page is titled with the window's caption, while the file is named after the panel.
    exportPdf(panelImage(view, form, *panel), form.window().caption(),
              QDir(saveFolder()).filePath(defaultImageName(*panel, QStringLiteral("pdf"))), askSavePath,
              window);
}

void printPanel(const View& view, const Form& form, QWidget* window) {
    const Control* panel = shownPanel(form);
    if (noPanel(panel, window)) {
        return;
    }
    // The panel's caption names the print job; the window's caption is printed under the picture.
    printPicture(panelImage(view, form, *panel), panel->caption(), QStringLiteral("Imprimer le panneau"),
                 form.window().caption(), window);
}

} // namespace variorbe::ui
