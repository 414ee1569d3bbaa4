/*
 * Builds the engine. A null context makes it create and keep its own EngineContext, and every part
 * then gets the same context together with the shared state and trees.
 */
#include "Handlinger.h"

THandlinger::THandlinger(QObject *AOwner, EngineContext *context)
    : QObject(AOwner), m_ownContext(context ? nullptr : std::make_unique<EngineContext>()),
      m_context(context ? *context : *m_ownContext), m_trees(m_state, m_context),
      m_functions(m_state, m_trees, m_context), m_info(m_state, m_context, this),
      m_copyLists(m_state, m_trees, this, m_context), m_delete(m_state, m_trees, m_copyLists),
      m_rename(m_state, m_trees, m_context), m_newFiles(m_state, m_trees, m_context), m_nameSearch(m_context)
{}

THandlinger::~THandlinger() = default;
