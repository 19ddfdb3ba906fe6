// Starts a program and times it to the map of its top-level window of a given title, then
// reads its resident memory a little later and ends it. Prints "MILLISECONDS RSS_KB WIDTH
// HEIGHT CPU_MILLISECONDS", the last the processor time its threads had until the map, which a
// busy machine disturbs less. Usage: velmora_start_timer TITLE PROGRAM [ARGUMENTS...]

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The time to wait after the map before reading resident memory, so the program can go on past its
// first paint.
constexpr auto kSettle = std::chrono::milliseconds(300);
// The limit for each wait on the X connection, not for the whole run: thirty seconds with no event
// at all ends the run as a failure.
constexpr int kGiveUpMs = 30000;

// At most 1024 32-bit units are asked for. For 8-bit text properties, count is a byte count. A
// failed call, or a property that is not there, gives an empty string.
std::string Property(Display* x, Window w, Atom name) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x, w, name, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                           &after, &data) != Success ||
        !data)
        return {};
    std::string text(reinterpret_cast<char*>(data), count);
    XFree(data);
    return text;
}

// The title must match either the UTF-8 _NET_WM_NAME or the older WM_NAME, byte for byte.
bool Titled(Display* x, Window w, const std::string& title) {
    return Property(x, w, XInternAtom(x, "_NET_WM_NAME", False)) == title ||
           Property(x, w, XA_WM_NAME) == title;
}

long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// The processor time of all the program's threads so far.
double CpuMs(pid_t pid) {
    double ns = 0;
    // Adds up the first field of each thread's schedstat, its time on the processor in
    // nanoseconds, and converts it to milliseconds. Threads that ended before this call are not
    // counted.
    std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* dir = opendir(tasks.c_str())) {
        while (dirent* e = readdir(dir)) {
            if (e->d_name[0] == '.') continue;
            std::ifstream stat(tasks + "/" + e->d_name + "/schedstat");
            double onCpu = 0;
            if (stat >> onCpu) ns += onCpu;
        }
        closedir(dir);
    }
    return ns / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    std::string title = argv[1];
    Display* x = XOpenDisplay(nullptr);
    if (!x) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    Window root = DefaultRootWindow(x);
    // Listening on the root is set up and synced before the fork, so the child's map cannot come
    // before the server applies the selection.
    XSelectInput(x, root, SubstructureNotifyMask);
    XSync(x, False);

    // The clock starts before the fork, so fork and exec count toward the start time.
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        std::perror(argv[2]);
        // 127 is the status shells give for a command that could not run.
        _exit(127);
    }
    pollfd connection{ConnectionNumber(x), POLLIN, 0};
    int width = 0, height = 0;
    for (bool mapped = false; !mapped;) {
        // XPending is checked first because events Xlib has already buffered do not make the
        // socket readable. A poll result of 0 (timeout) or -1 ends the run.
        if (!XPending(x) && poll(&connection, 1, kGiveUpMs) <= 0) {
            std::fprintf(stderr, "no window titled \"%s\" was mapped\n", title.c_str());
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return 1;
        }
        XEvent event;
        XNextEvent(x, &event);
        // Only the map of a window carrying the exact title ends the loop, and the title is read
        // at the moment of the map.
        if (event.type != MapNotify || !Titled(x, event.xmap.window, title)) continue;
        mapped = true;
        XWindowAttributes a;
        if (XGetWindowAttributes(x, event.xmap.window, &a)) width = a.width, height = a.height;
    }
    auto shown = std::chrono::steady_clock::now();
    // Processor time is read at the map, before the settle wait, so it covers the start alone.
    double cpu = CpuMs(pid);
    std::this_thread::sleep_for(kSettle);
    long rss = ResidentKb(pid);
    kill(pid, SIGKILL);
    // Reaping the killed child keeps it from staying behind as a zombie.
    waitpid(pid, nullptr, 0);
    XCloseDisplay(x);
    std::printf("%.3f %ld %d %d %.3f\n",
                std::chrono::duration<double, std::milli>(shown - start).count(), rss, width,
                height, cpu);
    return 0;
}
