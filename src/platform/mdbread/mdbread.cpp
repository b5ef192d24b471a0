// quorvane-mdbread: reads one Access (Jet) file through libmdb for the
// program, in a process of its own, so that a damaged file that makes libmdb
// crash, loop or eat memory ends this process and never the program.
//
//   quorvane-mdbread FILE
//
// Requests come on stdin and replies go to stdout, both as frames: a 32-bit
// big-endian length, then that many bytes of values. A value is one byte, 0
// for null or 1 for text, and for text a 32-bit big-endian length and the
// UTF-8 bytes.
//
//   after start           "ok"  |  "error", why
//   "tables"              "ok", name...
//   "columns", table      "ok", row count, (name, Jet type number)...  |  "error", why
//   "rows", table, col... one "r", value... per row, then "end"  |  "error", why
//
// Values are text as libmdb renders them under the C locale, with dates as
// "YYYY-MM-DD HH:MM:SS" and yes/no as 1 or 0; binary columns come as null.
// No Qt here: the program is libmdb, GLib and the C library.
// glib.h first: mdbtools.h includes it inside extern "C", where its C++
// parts (type traits) cannot be declared.
#include <glib.h>
#include <mdbtools.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <csignal>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t BindSize = 200000;             // whole Memo values, as mdb-export reads them
constexpr rlim_t MemoryLimit = rlim_t(1) << 30; // 1 GiB of address space
constexpr rlim_t CpuSeconds = 600;
constexpr uint32_t MaxRequest = 1 << 20;

FILE* out = nullptr;

// ---- frames ----------------------------------------------------------------

class Frame {
public:
    Frame& text(const std::string& s) { return text(s.data(), s.size()); }
    Frame& text(const char* s, size_t n)
    {
        bytes_.push_back(1);
        put32(uint32_t(n));
        bytes_.append(s, n);
        return *this;
    }
    Frame& null()
    {
        bytes_.push_back(0);
        return *this;
    }
    void send()
    {
        const uint32_t n = uint32_t(bytes_.size());
        const unsigned char head[4] = {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)};
        fwrite(head, 1, 4, out);
        fwrite(bytes_.data(), 1, bytes_.size(), out);
        bytes_.clear();
    }

private:
    void put32(uint32_t n)
    {
        bytes_.push_back(char(n >> 24));
        bytes_.push_back(char(n >> 16));
        bytes_.push_back(char(n >> 8));
        bytes_.push_back(char(n));
    }
    std::string bytes_;
};

void reply(const char* word, const std::string& why = std::string())
{
    Frame f;
    f.text(word, strlen(word));
    if (!why.empty()) f.text(why);
    f.send();
    fflush(out);
}

bool readExactly(void* to, size_t n)
{
    return n == 0 || fread(to, 1, n, stdin) == n;
}

uint32_t get32(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Reads one request: false at the end of stdin or on a malformed frame.
bool readRequest(std::vector<std::string>& values)
{
    values.clear();
    unsigned char head[4];
    if (!readExactly(head, 4)) return false;
    const uint32_t size = get32(head);
    if (size > MaxRequest) return false;
    std::string body(size, '\0');
    if (!readExactly(body.data(), size)) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(body.data());
    size_t at = 0;
    while (at < size) {
        if (p[at] == 0) {
            values.emplace_back();
            ++at;
            continue;
        }
        if (p[at] != 1 || size - at < 5) return false;
        const uint32_t n = get32(p + at + 1);
        at += 5;
        if (n > size - at) return false;
        values.emplace_back(body.data() + at, n);
        at += n;
    }
    return true;
}

// ---- the file --------------------------------------------------------------

struct TableDefFree {
    void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};
using TableDef = std::unique_ptr<MdbTableDef, TableDefFree>;

std::vector<std::string> userTables(MdbHandle* mdb)
{
    std::vector<std::string> names;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry)) names.emplace_back(entry->object_name);
    }
    return names;
}

TableDef openTable(MdbHandle* mdb, const std::string& name)
{
    for (const std::string& t : userTables(mdb)) {
        if (t != name) continue;
        std::string n = name;
        TableDef def(mdb_read_table_by_name(mdb, n.data(), MDB_TABLE));
        if (def && !mdb_read_columns(def.get())) def.reset();
        return def;
    }
    return TableDef();
}

MdbColumn* columnAt(MdbTableDef* t, unsigned i) { return static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i)); }

bool binary(int type) { return type == MDB_BINARY || type == MDB_OLE || type == MDB_COMPLEX; }

void tables(MdbHandle* mdb)
{
    Frame f;
    f.text("ok", 2);
    for (const std::string& t : userTables(mdb)) f.text(t);
    f.send();
    fflush(out);
}

void columns(MdbHandle* mdb, const std::vector<std::string>& request)
{
    if (request.size() != 2) return reply("error", "bad request");
    TableDef t = openTable(mdb, request[1]);
    if (!t) return reply("error", "no such table");
    Frame f;
    f.text("ok", 2).text(std::to_string(t->num_rows));
    for (unsigned i = 0; i < t->num_cols; ++i) {
        MdbColumn* c = columnAt(t.get(), i);
        f.text(c->name, strlen(c->name)).text(std::to_string(c->col_type));
    }
    f.send();
    fflush(out);
}

void rows(MdbHandle* mdb, const std::vector<std::string>& request)
{
    if (request.size() < 2) return reply("error", "bad request");
    TableDef t = openTable(mdb, request[1]);
    if (!t) return reply("error", "no such table");
    const size_t count = request.size() - 2;
    std::vector<std::vector<char>> buffers(count, std::vector<char>(BindSize + 1, 0));
    std::vector<int> lengths(count, 0);
    std::vector<int> types(count, 0);
    for (size_t c = 0; c < count; ++c) {
        int number = 0;
        for (unsigned i = 0; i < t->num_cols && number == 0; ++i)
            if (request[c + 2] == columnAt(t.get(), i)->name) number = int(i) + 1;
        if (number == 0) return reply("error", "no such column");
        types[c] = columnAt(t.get(), unsigned(number - 1))->col_type;
        if (binary(types[c])) continue;
        if (mdb_bind_column(t.get(), number, buffers[c].data(), &lengths[c]) < 0)
            return reply("error", "column cannot be bound");
    }
    mdb_rewind_table(t.get());
    Frame f;
    while (mdb_fetch_row(t.get())) {
        f.text("r", 1);
        for (size_t c = 0; c < count; ++c) {
            const int len = lengths[c];
            if (binary(types[c]) || len <= 0) f.null();
            else f.text(buffers[c].data(), std::min<size_t>(size_t(len), BindSize));
        }
        f.send();
    }
    reply("end");
}

void limit(int resource, rlim_t value)
{
    rlimit r{};
    if (getrlimit(resource, &r) != 0) return;
    if (r.rlim_max != RLIM_INFINITY && r.rlim_max < value) value = r.rlim_max;
    r.rlim_cur = value;
    setrlimit(resource, &r);
}

} // namespace

int main(int argc, char** argv)
{
    // Die with the program, within the limits, and keep libmdb's own printing
    // (warnings on damaged pages can run to millions of lines) off the frames.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    limit(RLIMIT_AS, MemoryLimit);
    limit(RLIMIT_CPU, CpuSeconds);
    setlocale(LC_ALL, "C");
    const int frames = dup(STDOUT_FILENO);
    const int devnull = open("/dev/null", O_WRONLY);
    if (frames < 0 || devnull < 0) return 2;
    dup2(devnull, STDOUT_FILENO);
    dup2(devnull, STDERR_FILENO);
    close(devnull);
    out = fdopen(frames, "wb");
    if (!out) return 2;
    static char buffer[1 << 16];
    setvbuf(out, buffer, _IOFBF, sizeof buffer);

    if (argc != 2) {
        reply("error", "usage: quorvane-mdbread FILE");
        return 2;
    }
    MdbHandle* mdb = mdb_open(argv[1], MDB_NOFLAGS);
    if (!mdb) {
        reply("error", "not an Access database");
        return 1;
    }
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_bind_size(mdb, BindSize);
    mdb_set_boolean_fmt_numbers(mdb);
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        reply("error", "the list of tables cannot be read");
        mdb_close(mdb);
        return 1;
    }
    reply("ok");

    std::vector<std::string> request;
    while (readRequest(request) && !request.empty()) {
        if (request[0] == "tables") tables(mdb);
        else if (request[0] == "columns") columns(mdb, request);
        else if (request[0] == "rows") rows(mdb, request);
        else reply("error", "unknown request");
    }
    mdb_close(mdb);
    return 0;
}
