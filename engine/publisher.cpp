/*
 * Gives the publisher address set at build time, whole or cut down for reading; just one trailing
 * slash is dropped.
 */
#include "publisher.h"

namespace brinemark {

std::string publisherUrl()
{
    return BRINEMARK_PUBLISHER_URL;
}

std::string publisherAddressForDisplay()
{
    std::string address = publisherUrl();
    for (const char* scheme : {"https://", "http://"})
        if (address.starts_with(scheme))
            address.erase(0, std::char_traits<char>::length(scheme));
    if (address.ends_with('/'))
        address.pop_back();
    return address;
}

}  // namespace brinemark
