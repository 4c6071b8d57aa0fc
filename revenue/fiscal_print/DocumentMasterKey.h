#pragma once
// The master key of the document keys (ZEP.FACT llaveaut): 32 lower-case
// hexadecimal digits, a deployment setting kept outside the database, never
// shown or written by the programs. It is read, the first time it is needed,
// from the environment variable ZEP_DOCUMENT_KEY, else from the file named by
// ZEP_DOCUMENT_KEY_FILE, else from "document.key" where the settings are
// looked for (qv::FindKeyFile: the machine's /etc/zep/document.key, readable
// by its owner and the clerks' group, or the user's ~/.config/ZEP/document.key,
// readable by its owner only). Every program that writes or reads
// llaveaut uses the same value.

#include <QString>

namespace revenue::fiscal_print {

// The master key; empty (with why in `problem`) when it cannot be had.
QString MasterKey(QString* problem = nullptr);
// The file the key is read from when no environment variable gives it.
QString MasterKeyFile();
// Sets the key for this run (tests); false when it is not 32 hexadecimal digits.
[[nodiscard]] bool SetMasterKey(const QString& hex32);
// Forgets the key of this run; the next use reads the setting again.
void ResetMasterKey();

} // namespace revenue::fiscal_print
