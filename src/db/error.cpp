// error.cpp: names of the error kinds, for messages and test output.
#include "db/error.h"

namespace db {

const char* to_string(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::Constraint:
            return "Constraint";
        case ErrorKind::Conversion:
            return "Conversion";
        case ErrorKind::NotFound:
            return "NotFound";
        case ErrorKind::LostConnection:
            return "LostConnection";
        case ErrorKind::Conflict:
            return "Conflict";
        case ErrorKind::Other:
            return "Other";
    }
    return "Other";
}

}  // namespace db
