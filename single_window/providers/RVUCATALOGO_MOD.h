#pragma once
// The catalog of one provider group as a spreadsheet file: HTML tables under
// an .XLS name, first a table of the 20 headings, then one table per provider
// with its 20 values, in provider number order from the lowest number the
// clerk gives. Status filter 9 lists every status below 9, any other value
// exactly that status.

#include <QString>

namespace RVUCATALOGO_MOD {

// Asks the lowest provider number and writes `path`. False when the clerk
// cancelled or the file could not be written: nothing is to be announced
// or opened.
bool Execute(short group, short status, const QString& path);

} // namespace RVUCATALOGO_MOD
