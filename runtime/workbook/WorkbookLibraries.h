#pragma once
// libxlsxwriter, which writes the packages, and minizip, which reads them
// back, loaded the first time a workbook is written or read: a program
// start does not pay for them (nor for the libraries they need).
//
//   QString why;
//   if (!qv::workbook::LoadZip(&why)) ...        // refuse with the reason
//   unzFile z = qv::workbook::Zip().unzOpen64(...);

#include <QString>

#include <minizip/unzip.h>
#include <xlsxwriter.h>

namespace qv::workbook {

// The functions of libxlsxwriter the workbook calls.
struct XlsxApi {
    decltype(&::format_set_bold) format_set_bold = nullptr;
    decltype(&::format_set_num_format) format_set_num_format = nullptr;
    decltype(&::lxw_strerror) lxw_strerror = nullptr;
    decltype(&::workbook_add_format) workbook_add_format = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::workbook_new) workbook_new = nullptr;
    decltype(&::workbook_validate_sheet_name) workbook_validate_sheet_name = nullptr;
    decltype(&::worksheet_write_blank) worksheet_write_blank = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;

    template <class F> void Each(F&& take)
    {
        take(format_set_bold, "format_set_bold");
        take(format_set_num_format, "format_set_num_format");
        take(lxw_strerror, "lxw_strerror");
        take(workbook_add_format, "workbook_add_format");
        take(workbook_add_worksheet, "workbook_add_worksheet");
        take(workbook_close, "workbook_close");
        take(workbook_new, "workbook_new");
        take(workbook_validate_sheet_name, "workbook_validate_sheet_name");
        take(worksheet_write_blank, "worksheet_write_blank");
        take(worksheet_write_number, "worksheet_write_number");
        take(worksheet_write_string, "worksheet_write_string");
    }
};

// The functions of minizip the workbook and its reader call.
struct ZipApi {
    decltype(&::unzClose) unzClose = nullptr;
    decltype(&::unzCloseCurrentFile) unzCloseCurrentFile = nullptr;
    decltype(&::unzGetCurrentFileInfo64) unzGetCurrentFileInfo64 = nullptr;
    decltype(&::unzGoToFirstFile) unzGoToFirstFile = nullptr;
    decltype(&::unzGoToNextFile) unzGoToNextFile = nullptr;
    decltype(&::unzLocateFile) unzLocateFile = nullptr;
    decltype(&::unzOpen64) unzOpen64 = nullptr;
    decltype(&::unzOpenCurrentFile) unzOpenCurrentFile = nullptr;
    decltype(&::unzReadCurrentFile) unzReadCurrentFile = nullptr;

    template <class F> void Each(F&& take)
    {
        take(unzClose, "unzClose");
        take(unzCloseCurrentFile, "unzCloseCurrentFile");
        take(unzGetCurrentFileInfo64, "unzGetCurrentFileInfo64");
        take(unzGoToFirstFile, "unzGoToFirstFile");
        take(unzGoToNextFile, "unzGoToNextFile");
        take(unzLocateFile, "unzLocateFile");
        take(unzOpen64, "unzOpen64");
        take(unzOpenCurrentFile, "unzOpenCurrentFile");
        take(unzReadCurrentFile, "unzReadCurrentFile");
    }
};

// The libraries' files, as the dynamic loader finds them.
inline constexpr const char* kXlsxLibrary = "libxlsxwriter.so.4";
inline constexpr const char* kZipLibrary = "libminizip.so.1";

// Load a library once; false (with the reason) when it cannot be loaded.
bool LoadXlsx(QString* error = nullptr);
bool LoadZip(QString* error = nullptr);
// The loaded libraries' functions (their Load has succeeded).
const XlsxApi& Xlsx();
const ZipApi& Zip();
// The tests' way to a machine without a library: the next workbooks use
// `file` instead (kXlsxLibrary, kZipLibrary put the real ones back).
void UseXlsxLibrary(const char* file);
void UseZipLibrary(const char* file);

} // namespace qv::workbook
