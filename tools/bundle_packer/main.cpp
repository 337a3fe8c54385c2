// tossmark-pack-bundle <folder> <out.bundle>
// Packs every file below <folder> into the asset bundle <out.bundle>; see BundlePacker.h.
#include <cstdio>
#include <exception>

#include "bundle_packer/BundlePacker.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tossmark-pack-bundle <folder> <out.bundle>\n");
        return 2;
    }
    try {
        const std::size_t count = Tools::BundlePacker::Pack(argv[1], argv[2]);
        std::printf("Packed %zu files into %s\n", count, argv[2]);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tossmark-pack-bundle: %s\n", error.what());
        return 1;
    }
}
