#pragma once
#include <QString>

namespace platform {

// What could not be done and the system's words for why: "cannot write (No space left on
// device)". A full disk or a used-up quota adds what the user can do about it, as the file
// named before these words keeps what it held.
QString FailureWords(const QString& doing, int errorNumber);

} // namespace platform
