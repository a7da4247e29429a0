# The same sources give the same program whatever folder they are built in:
# the paths the compiler writes into the debugging information, the build id
# and the texts of assertions name the source tree as "." and the build tree
# as "build", never the folders' places on this machine. Of two maps that
# match a path the compiler takes the one given last, so the build tree's
# (often inside the source tree) comes second.
#
# scripts/check-reproducible.sh builds the program in two folders and
# compares the bytes.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
