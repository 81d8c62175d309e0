# The German catalogue the build ships.
add_dependencies(${target} quillon_catalogues)
