// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace variorbe {

// A picture file opened for one read. The bytes are copied into memory before
// they are decoded: a file rewritten or cut by another program while it is read
// then gives an error, never a fault in the decoder.
class PictureFile {
  public:
    // Decoders are handed no more than this: a larger file is refused unread.
    static constexpr qint64 kMaxBytes = 50'000'000;

    // Opens `path` without waiting (a FIFO or a device never blocks the
    // program), then checks on the opened descriptor that it is a regular file.
    explicit PictureFile(const QString& path);
    ~PictureFile();
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    const QString& path() const { return path_; }
    // Why the file cannot be read (French), empty while it can.
    const QString& error() const { return error_; }
    // The whole file as it was when opened; empty with error() set when it
    // cannot be read in full or changed size meanwhile.
    QByteArray readAll();

  private:
    QString path_;
    int fd_ = -1;
    qint64 size_ = 0;
    QString error_;
};

} // namespace variorbe
