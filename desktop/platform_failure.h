#pragma once

namespace brinemark {

// Around the QApplication's construction: Qt's messages meanwhile are held back, and a window
// system that cannot be started (a platform that does not exist, a display that does not answer)
// ends the program with status 1 and one line saying why, where Qt would abort after a page of
// its own. Once started, the messages held go on to Qt's output as they came.
class PlatformStartWatch {
public:
    PlatformStartWatch();
    ~PlatformStartWatch() { started(); }
    PlatformStartWatch(const PlatformStartWatch&) = delete;
    PlatformStartWatch& operator=(const PlatformStartWatch&) = delete;

    void started();
};

}  // namespace brinemark
