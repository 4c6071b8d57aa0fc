#pragma once
// Delimited text files: records of fields divided by a separator, one record a
// line ended by CR LF, text fields optionally enclosed in a string delimiter.
// One object is open either for reading or for writing; every call answers a
// result code:
//
//    0  done
//   -1  not open (or not for writing), no field left, or a close failed
//   -2  the file does not exist or access was denied
//   -3  a line could not be read
//   -4  end of file: no record left
//   -5  a text field lacks its delimiters, a date field is too short, or a
//       number could not be read
//   -6  a text field was cut to the requested size
//   -7  a date field does not make a valid date
//   -8  the file could not be opened for another reason
//  -10  unknown date format code ("mdy", "ymd", "dmy")
//
// Files are written in the system code page (Windows-1252). Reading detects
// the encoding from the first byte: 0xFF UTF-16 little endian, 0xEF UTF-8
// (its byte-order mark dropped), anything else the system code page. The
// separator "\t" (backslash, t) stands for a TAB.
//
//     QVDF f;
//     f.CQVDFWOpen(path, "|", "", 0, "");
//     f.CQVDFWPutText(u"ABC"_s, 3);
//     f.CQVDFWNext();
//     f.CQVDFWClose();

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

class QFile;

namespace single_window {

class QVDF {
public:
    QVDF();
    ~QVDF();
    QVDF(const QVDF&) = delete;
    QVDF& operator=(const QVDF&) = delete;

    bool IsClosed() const { return closed_; }
    bool IsWriting() const { return writing_; }

    // ---- writing
    short CQVDFWOpen(const QString& fileName, const QString& separator, const QString& stringDelimiter,
                     int append, const QString& encoding);
    // length < 0: the text as it is; otherwise padded with blanks or cut to it.
    short CQVDFWPutText(const QString& text, int length = -1);
    short CQVDFWPutNumber(double value, short scale);
    short CQVDFWPutDate(const QDate& date, const QString& formatCode, const QString& separator);
    short CQVDFWNext();
    // A record not ended by CQVDFWNext is discarded.
    short CQVDFWClose();

    // ---- reading
    short CQVDFROpen(const QString& fileName, int lineLength, const QString& separator,
                     const QString& stringDelimiter);
    short CQVDFRNext();
    short CQVDFRGetText(QString& text, int size);
    short CQVDFRGetNumber(double& value);
    short CQVDFRGetDate(QDate& date, const QString& formatCode, const QString& separator);
    short CQVDFRClose();

    // 0 system code page, 1 UTF-16 little endian, 2 UTF-8; 1 when unreadable.
    static short GetEncoding(const QString& fileName);
    // A line read in the system code page, turned back into its bytes and
    // decoded as UTF-8 (every sequence, of one to four bytes; a byte that is
    // not valid UTF-8 stays the code-page character it was read as).
    static QString ConvertUTF8ToUniCode(const QString& line);
    // The code point of one UTF-8 sequence of one to four bytes (0 otherwise).
    static uint ToUTF16(const QByteArray& bytes);
    // The plain number text of the runtime: a blank before non-negative
    // values, "-" before negative ones, "." as decimal point, no leading zero
    // before the point, up to 15 significant digits.
    static QString NumberText(double value);

private:
    bool takeField(QString& field);

    bool closed_ = true;
    bool writing_ = false;
    std::unique_ptr<QFile> file_;
    QString separator_;
    QString delimiter_;
    short encoding_ = 0;
    QString line_;             // writing: the record so far; reading: the last line
    QString pending_;          // writing: the separator before the next field
    QStringList fields_;
    int next_ = 0;
    bool noMoreFields_ = true;
    bool firstLine_ = true;
    // UTF-16 files are decoded whole at open and handed out line by line.
    QStringList utf16Lines_;
    int utf16Next_ = 0;
};

} // namespace single_window
