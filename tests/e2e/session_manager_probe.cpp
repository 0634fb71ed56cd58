// A session manager with a single client, as a desktop session has one for each program: it
// listens for X session management clients, prints the address clients find it at, and asks
// every registered client to save itself for the end of the session when a line is read from
// standard input. It prints what happens, one line each:
//   listening ADDRESS / registered / save-yourself sent / save-yourself done / closed
//   usage: session_manager_probe

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

namespace {

// Clients that have registered, which are the ones a save request goes to. A peer that has
// connected but not registered is in connections alone.
std::vector<SmsConn> clients;
std::vector<IceConn> connections;

// Flushes each line, because standard output into a pipe is block-buffered and a waiting reader
// would see nothing until the buffer filled or the probe ended.
void say(const char* what)
{
    std::printf("%s\n", what);
    std::fflush(stdout);
}

Status registerClient(SmsConn conn, SmPointer, char* previousId)
{
    // Both strings are heap memory this callback must free. With a previous id the two pointers
    // are equal, so the first free is skipped and the second releases the string once; without
    // one, only the generated id is freed.
    char* id = previousId != nullptr ? previousId : SmsGenerateClientID(conn);
    SmsRegisterClientReply(conn, id);
    if (id != previousId)
        std::free(id);
    if (previousId != nullptr)
        std::free(previousId);
    clients.push_back(conn);
    say("registered");
    return 1;
}

// Grants the request at once, without queueing clients that want to interact at the same time.
void interactRequest(SmsConn conn, SmPointer, int) { SmsInteract(conn); }
void interactDone(SmsConn, SmPointer, Bool) {}
void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
// Phase 2 starts for this client straight away; it does not wait for the others to finish their
// first phase.
void saveYourselfPhase2Request(SmsConn conn, SmPointer) { SmsSaveYourselfPhase2(conn); }
void saveYourselfDone(SmsConn, SmPointer, Bool) { say("save-yourself done"); }

void closeConnection(SmsConn conn, SmPointer, int count, char** reasons)
{
    SmFreeReasons(count, reasons);
    // The ICE connection has to be fetched before SmsCleanUp frees conn. After the two calls that
    // release them, the handles are only compared by value to find their list entries.
    IceConn ice = SmsGetIceConnection(conn);
    SmsCleanUp(conn);
    // With negotiation off, IceCloseConnection closes without first asking the peer to agree.
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    for (auto it = connections.begin(); it != connections.end(); ++it)
        if (*it == ice) {
            connections.erase(it);
            break;
        }
    for (auto it = clients.begin(); it != clients.end(); ++it)
        if (*it == conn) {
            clients.erase(it);
            break;
        }
    say("closed");
}

void setProperties(SmsConn, SmPointer, int count, SmProp** properties)
{
    // The callback owns the array and each property in it. Nothing is kept, which is why
    // getProperties answers with an empty list.
    for (int i = 0; i < count; ++i)
        SmFreeProperty(properties[i]);
    std::free(properties);
}

void deleteProperties(SmsConn, SmPointer, int count, char** names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void getProperties(SmsConn conn, SmPointer) { SmsReturnProperties(conn, 0, nullptr); }

// Runs when a client sets up the session protocol, before it registers. Each bit in the mask
// stands for a callback filled in below, so the two must be changed together.
Status newClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**)
{
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = interactRequest;
    callbacks->interact_done.callback = interactDone;
    callbacks->save_yourself_request.callback = saveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = saveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = saveYourselfDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    return 1;
}

// Clients on this machine are let in without a shared secret.
Bool anyHost(char*) { return True; }

}  // namespace

int main()
{
    char error[256] = "";
    // This comes before listening because it registers the session protocol with the ICE library,
    // which incoming connections then ask for.
    if (!SmsInitialize("brinemark-test", "1.0", newClient, nullptr, anyHost, sizeof error, error)) {
        std::fprintf(stderr, "session_manager_probe: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "session_manager_probe: %s\n", error);
        return 1;
    }
    std::vector<IceListenObj> local;
    for (int i = 0; i < count; ++i) {
        // This admits peers to the ICE connection itself; the anyHost given to SmsInitialize
        // admits them to the session protocol on top of it.
        IceSetHostBasedAuthProc(listeners[i], anyHost);
        char* id = IceGetListenConnectionString(listeners[i]);
        // Listeners on other transports, such as an id starting with "tcp/", are neither
        // advertised nor polled.
        if (std::strncmp(id, "local/", 6) == 0)
            local.push_back(listeners[i]);
        std::free(id);
    }
    if (local.empty()) {
        std::fprintf(stderr, "session_manager_probe: no local socket to listen on\n");
        return 1;
    }
    char* address = IceComposeNetworkIdList(static_cast<int>(local.size()), local.data());
    std::printf("listening %s\n", address);
    std::fflush(stdout);
    std::free(address);

    for (bool input = true;;) {
        // Rebuilt on every pass in the order standard input, listeners, connections. The code
        // below walks it with at in that same order, so the two must stay in step.
        std::vector<pollfd> fds;
        if (input)
            fds.push_back({STDIN_FILENO, POLLIN, 0});
        for (IceListenObj listener : local)
            fds.push_back({IceGetListenConnectionNumber(listener), POLLIN, 0});
        for (IceConn conn : connections)
            fds.push_back({IceConnectionNumber(conn), POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0)
            return 1;
        std::size_t at = 0;
        if (input && (fds[at++].revents & (POLLIN | POLLHUP))) {
            char line[64];
            // End of input ends the probe with success. Otherwise one read makes one request, even
            // if it brings several lines.
            if (::read(STDIN_FILENO, line, sizeof line) <= 0)
                return 0;
            for (SmsConn client : clients)
                SmsSaveYourself(client, SmSaveBoth, True, SmInteractStyleNone, False);
            say("save-yourself sent");
        }
        for (IceListenObj listener : local) {
            if (fds[at++].revents & POLLIN) {
                IceAcceptStatus status;
                if (IceConn conn = IceAcceptConnection(listener, &status)) {
                    // The handshake is finished here, so the loop serves nobody else until this
                    // peer is accepted or turned away.
                    while (IceConnectionStatus(conn) == IceConnectPending)
                        IceProcessMessages(conn, nullptr, nullptr);
                    if (IceConnectionStatus(conn) == IceConnectAccepted)
                        connections.push_back(conn);
                    else
                        IceCloseConnection(conn);
                }
            }
        }
        // A copy, because processing messages can run closeConnection, which erases from
        // connections. It also holds peers accepted in this pass, which have no poll entry: with
        // standard input, one listener and two old connections there are 4 entries, so a third
        // connection would need index 4 and the size check skips it.
        const std::vector<IceConn> current = connections;
        for (IceConn conn : current) {
            if (at < fds.size() && (fds[at++].revents & (POLLIN | POLLHUP))) {
                if (IceProcessMessages(conn, nullptr, nullptr) == IceProcessMessagesIOError) {
                    IceSetShutdownNegotiation(conn, False);
                    IceCloseConnection(conn);
                    for (auto it = connections.begin(); it != connections.end(); ++it)
                        if (*it == conn) {
                            connections.erase(it);
                            break;
                        }
                    say("closed");
                }
            }
        }
    }
}
