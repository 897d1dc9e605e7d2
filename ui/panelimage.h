// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

class QDate;
class QPrinter;
class QWidget;

namespace variorbe {
class Control;
class Form;
} // namespace variorbe

namespace variorbe::ui {

class View;

// The topic panel in front, or none: a shown frame of the form that is neither the
// memo, the about box nor the commentary strip.
const Control* shownPanel(const Form& form);

// The panel with the commentary strip under it when that is shown, drawn at twice
// the window's scale on a white ground.
QImage panelImage(const View& view, const Form& form, const Control& panel);

// A file name for the picture of `panel`, from its caption.
QString defaultImageName(const Control& panel);

// Writes `image` as PNG through a temporary file renamed at the end: a failure
// leaves no half file. Returns the French error naming the file, or nothing.
QString savePng(const QImage& image, const QString& path);

// One page: the image as large as fits, centred, the title and the date under it.
void printImage(QPrinter& printer, const QImage& image, const QString& title, const QDate& date);

// The commands of the "Affichage" menu: clipboard, PNG file (with its dialog) and printing.
void copyPanel(const View& view, const Form& form, QWidget* window);
void savePanel(const View& view, const Form& form, QWidget* window);
void printPanel(const View& view, const Form& form, QWidget* window);

} // namespace variorbe::ui
