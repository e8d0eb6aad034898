#pragma once

#include "PrintError.h"

// A receipt printer that cannot be reached or set up; the message is for the user.
// Callers that only show the message catch it as a PrintError.
class PosPrinterError : public PrintError {
public:
    using PrintError::PrintError;
};
