/*
 * Turns in-memory content into the bytes that are served: a property-list tree into XML or binary,
 * and a map of named byte blocks into a zip. Both property-list writers pass the tree to Build,
 * which copies it into libplist's own nodes, then let libplist serialize those and copy the result
 * out of its buffer. WriteZip assembles its archive in a libzip memory source instead of a file
 * and reads that source back once the archive is closed. Failures come out as exceptions, and no
 * state is kept between calls.
 */
#include "app/content/formats.h"

#include <plist/plist.h>
#include <zip.h>

#include <memory>
#include <set>
#include <stdexcept>

namespace Charadix::SampleContent {

using Engine::PlistKind;
using Engine::PlistNode;

PlistNode PlistString(std::string text) {
    PlistNode n;
    n.kind = PlistKind::String;
    n.string = std::move(text);
    return n;
}
PlistNode PlistInteger(std::int64_t value) {
    PlistNode n;
    n.kind = PlistKind::Integer;
    n.integer = value;
    return n;
}
PlistNode PlistBool(bool value) {
    PlistNode n;
    n.kind = PlistKind::Boolean;
    n.boolean = value;
    return n;
}
PlistNode PlistArray(std::vector<PlistNode> items) {
    PlistNode n;
    n.kind = PlistKind::Array;
    n.array = std::move(items);
    return n;
}
PlistNode PlistDict(std::vector<std::pair<std::string, PlistNode>> entries) {
    PlistNode n;
    n.kind = PlistKind::Dictionary;
    n.dictionary = std::move(entries);
    return n;
}

namespace {

struct PlistFree {
    void operator()(plist_t p) const { plist_free(p); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

// Recurses through the tree and returns a node the caller must free. Appending or setting an item
// hands the child to its parent, so freeing the root frees them all. A dictionary key given twice
// ends up with the later value.
plist_t Build(const PlistNode& node) {
    switch (node.kind) {
        case PlistKind::String:
            return plist_new_string(node.string.c_str());
        case PlistKind::Integer:
            // The libplist constructor takes an unsigned value, so without this test -1 would be
            // written as 18446744073709551615.
            if (node.integer < 0) throw std::invalid_argument("negative integers are not written");
            return plist_new_uint(std::uint64_t(node.integer));
        case PlistKind::Boolean:
            return plist_new_bool(node.boolean ? 1 : 0);
        case PlistKind::Array: {
            plist_t array = plist_new_array();
            for (const PlistNode& item : node.array) plist_array_append_item(array, Build(item));
            return array;
        }
        case PlistKind::Dictionary: {
            plist_t dict = plist_new_dict();
            for (const auto& [key, value] : node.dictionary)
                plist_dict_set_item(dict, key.c_str(), Build(value));
            return dict;
        }
        default:
            throw std::invalid_argument("this kind of property-list value is not written");
    }
}

// Drops an archive that was never closed, as when an exception leaves WriteZip halfway.
struct ZipDeleter {
    void operator()(zip_t* z) const {
        if (z) zip_discard(z);
    }
};

[[noreturn]] void ZipFail(const std::string& what, zip_t* z) {
    throw std::runtime_error("zip: " + what + (z ? std::string(": ") + zip_strerror(z) : ""));
}

// Both formats are compressed already, so deflating them again costs time for next to no gain. The
// match is case-sensitive: "Cover.PNG" would be deflated.
bool Stored(const std::string& name) {
    return name.ends_with(".png") || name.ends_with(".mp3");
}

// 2024-01-01 00:00:00 in the MS-DOS form the zip headers carry.
constexpr zip_uint16_t kDosTime = 0;
// The year since 1980 starts at bit 9, the month at bit 5 and the day at bit 0: 44 * 512 + 32 + 1
// = 22561, or 0x5821.
constexpr zip_uint16_t kDosDate = ((2024 - 1980) << 9) | (1 << 5) | 1;

}  // namespace

std::string WritePlistXml(const PlistNode& root) {
    PlistPtr plist(Build(root));
    char* text = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(plist.get(), &text, &length);
    if (!text) throw std::runtime_error("the property list could not be written");
    // The reported length sets the size, and the copy is made before the buffer goes back through
    // libplist's own release call.
    std::string out(text, length);
    plist_to_xml_free(text);
    return out;
}

Engine::Bytes WritePlistBinary(const PlistNode& root) {
    PlistPtr plist(Build(root));
    char* data = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(plist.get(), &data, &length);
    if (!data) throw std::runtime_error("the property list could not be written");
    Engine::Bytes out(reinterpret_cast<std::uint8_t*>(data),
                      reinterpret_cast<std::uint8_t*>(data) + length);
    plist_to_bin_free(data);
    return out;
}

Engine::Bytes WriteZip(const std::map<std::string, Engine::Bytes>& files) {
    // Every folder on the way to a file, as the archivers people use write them.
    std::set<std::string> names;
    for (const auto& [name, bytes] : files) {
        names.insert(name);
        // Takes each prefix up to and including a slash: "Additions/mp3/321.mp3" adds "Additions/"
        // and "Additions/mp3/". The set drops repeats from sibling files, and its order puts a
        // folder ahead of what it holds.
        for (auto slash = name.find('/'); slash != std::string::npos;
             slash = name.find('/', slash + 1))
            names.insert(name.substr(0, slash + 1));
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) throw std::runtime_error("zip: no memory for the archive");
    // The archive takes over one reference and gives it up in zip_close; this second one keeps the
    // finished bytes reachable afterwards.
    zip_source_keep(buffer);
    std::unique_ptr<zip_t, ZipDeleter> zip(zip_open_from_source(buffer, ZIP_TRUNCATE, &error));
    if (!zip) {
        zip_source_free(buffer);
        throw std::runtime_error("zip: the archive cannot be made");
    }
    for (const std::string& name : names) {
        const bool folder = name.back() == '/';
        zip_int64_t index;
        if (folder) {
            index =
                zip_dir_add(zip.get(), name.substr(0, name.size() - 1).c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            const Engine::Bytes& bytes = files.at(name);
            // The final 0 means libzip does not take over the bytes. It reads them as late as
            // zip_close, so the map must stay unchanged until then.
            zip_source_t* source = zip_source_buffer(zip.get(), bytes.data(), bytes.size(), 0);
            if (!source) ZipFail("no source for " + name, zip.get());
            index = zip_file_add(zip.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8);
            // A successful add passes the source to the archive; after a failed one it is still
            // ours to free.
            if (index < 0) zip_source_free(source);
        }
        if (index < 0) ZipFail("cannot add " + name, zip.get());
        const zip_uint64_t i = zip_uint64_t(index);
        if (!folder && zip_set_file_compression(
                           zip.get(), i, Stored(name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9) != 0)
            ZipFail("cannot compress " + name, zip.get());
        if (zip_file_set_dostime(zip.get(), i, kDosTime, kDosDate, 0) != 0)
            ZipFail("cannot date " + name, zip.get());
        // Octal Unix modes: a directory with 755, a regular file with 644. The mode belongs in the
        // upper 16 bits of the external attributes, hence the shift below.
        const zip_uint32_t mode = folder ? 040755u : 0100644u;
        if (zip_file_set_external_attributes(zip.get(), i, 0, ZIP_OPSYS_UNIX, mode << 16) != 0)
            ZipFail("cannot set the mode of " + name, zip.get());
    }
    if (zip_close(zip.get()) != 0) ZipFail("cannot finish the archive", zip.get());
    // A successful zip_close has already freed the archive, so the deleter must not see it again.
    // After a failed close the pointer is still owned and gets discarded.
    zip.release();
    Engine::Bytes out;
    if (zip_source_open(buffer) == 0) {
        zip_source_seek(buffer, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(buffer);
        zip_source_seek(buffer, 0, SEEK_SET);
        out.resize(size > 0 ? std::size_t(size) : 0);
        // A short read empties the result, so it ends in the same exception as a source that would
        // not open.
        if (!out.empty() && zip_source_read(buffer, out.data(), out.size()) != size) out.clear();
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    if (out.empty()) throw std::runtime_error("zip: the archive could not be read back");
    return out;
}

}  // namespace Charadix::SampleContent
