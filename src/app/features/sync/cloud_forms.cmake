# Cloud sync: the wire values shared by every synced kind, and the remote data source and mappers
# of projects, milestones and tasks.
list(APPEND APP_SOURCES
    features/sync/cloud_wire.h features/sync/cloud_wire.cpp
    features/sync/ostrel_entity_mapper.h features/sync/ostrel_entity_mapper.cpp
    features/sync/ostrel_entity_remote.h features/sync/ostrel_entity_remote.cpp
)
