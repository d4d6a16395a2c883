/*
 * Gathers bytes in pending_ until the command letter has the parameters counted in needed_, then
 * moves them to request_.
 */
#include "sim/request_parser.h"

int RequestParser::ParameterCount(uint8_t letter)
{
    switch (letter) {
    case 'I': case 'Q': case 'X': case 'M': case 'f': case 'd': case 'G': case 'g':
        return 1;
    case 'T': case 'S': case 's':
        return 2;
    default:
        return -1;
    }
}

bool RequestParser::Push(uint8_t byte)
{
    if (pending_.empty()) {
        const int params = ParameterCount(byte);
        if (params < 0)
            return false;
        needed_ = params;
        pending_.push_back(byte);
        return false;
    }
    pending_.push_back(byte);
    // 'T' takes two parameters, so its third byte completes it.
    if (static_cast<int>(pending_.size()) < needed_ + 1)
        return false;
    // The finished request stays readable until the next one completes.
    request_.swap(pending_);
    pending_.clear();
    return true;
}

void RequestParser::Reset()
{
    pending_.clear();
    needed_ = 0;
}
