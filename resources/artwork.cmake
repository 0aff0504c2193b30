# Every piece of artwork compiled into the editor, relative to resources/.
set(KERUMINA_ARTWORK
)
